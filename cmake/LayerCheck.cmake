# The library layering: includes (of the libraries and of each test binary)
# follow the declared links, the links have no cycle, only the platform layer
# sees the system, no built library calls a symbol only a higher one defines;
# the game carries no encoder.
add_test(NAME layer_check
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_layers ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
add_test(NAME layer_check_catches_violations
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/check_layers_test.sh)
# readelf runs first on its own so that a missing or failing readelf fails the test
add_test(NAME game_does_not_link_vorbis_encoder
  COMMAND sh -c [[readelf -d "$1" >/dev/null && ! readelf -d "$1" | grep NEEDED | grep -q vorbisenc]]
          sh $<TARGET_FILE:tumblebrawl>)
# nothing in the game plays a video: FFmpeg stays out of it
add_test(NAME game_does_not_link_ffmpeg
  COMMAND sh -c [[readelf -d "$1" >/dev/null && ! readelf -d "$1" | grep NEEDED | grep -q libav]]
          sh $<TARGET_FILE:tumblebrawl>)
