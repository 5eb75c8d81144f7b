#!/usr/bin/env bash
# Every relative link of README.md and docs/*.md leads to a file or folder of
# the tree, and a link's "#anchor" to a heading of the page it names (the
# anchor as the forge makes it: lower case, punctuation dropped, each space a
# hyphen, a repeated heading numbered). Web addresses are not followed. The
# test names each broken link. It first checks itself on a tiny tree.
#   tests/doc_links_test.sh [ROOT]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The anchors of the headings of a page, one a line.
anchors_of() {
  awk '
    /^```/ { fenced = !fenced; next }
    fenced || !/^#+ / { next }
    {
      s = $0; sub(/^#+ +/, "", s); sub(/ +#* *$/, "", s); s = tolower(s)
      gsub(/[!-,.\/:-@[-^`{-~]/, "", s); gsub(/ /, "-", s)
      n = seen[s]++; print (n ? s "-" n : s)
    }' "$1"
}

# The links of a page outside code, one a line: "LINE TARGET".
links_of() {
  awk '
    /^```/ { fenced = !fenced; next }
    fenced { next }
    {
      s = $0; gsub(/`[^`]*`/, "", s)
      while (match(s, /\]\([^) ]+\)/)) {
        print FNR, substr(s, RSTART + 2, RLENGTH - 3); s = substr(s, RSTART + RLENGTH)
      }
    }' "$1"
}

# Prints each broken link of the pages under a tree as "page:LINE: target";
# fails when there is one.
check_tree() {
  local root="$1" page line target path anchor dir broken=0
  for page in "$root/README.md" "$root"/docs/*.md; do
    [[ -f "$page" ]] || continue
    dir="$(dirname "$page")"
    while read -r line target; do
      [[ "$target" =~ ^[a-z]+: ]] && continue  # a web address
      path="${target%%#*}"
      anchor=""
      [[ "$target" == *"#"* ]] && anchor="${target#*#}"
      if [[ -z "$path" ]]; then path="$page"; else path="$dir/$path"; fi
      if [[ ! -e "$path" ]] ||
         [[ -n "$anchor" && ( ! -f "$path" || -z "$(anchors_of "$path" | grep -Fx -- "$anchor")" ) ]]; then
        echo "${page#"$root"/}:$line: $target"
        broken=1
      fi
    done < <(links_of "$page")
  done
  return "$broken"
}

# the checker on a tiny tree: the good links pass, each bad one is named
tiny="$(mktemp -d)"
trap 'rm -rf "$tiny"' EXIT
mkdir -p "$tiny/docs" "$tiny/src"
cat >"$tiny/README.md" <<'EOF'
# Top

See [play](docs/play.md), [its keys](docs/play.md#the-keys-and-the-mouse),
[the second](docs/play.md#again-1), [here](#top), [src](src), [web](https://example.org/x.md),
`[not a link](nowhere.md)`, [gone](docs/gone.md), [no heading](docs/play.md#nothing).
```
[in code](nowhere.md)
```
EOF
cat >"$tiny/docs/play.md" <<'EOF'
# Play

[Back](../README.md) [up](../README.md#top) [lost](../README.md#play)

## The keys, and the mouse!
## Again
## Again
EOF
want="README.md:5: docs/gone.md
README.md:5: docs/play.md#nothing
docs/play.md:3: ../README.md#play"
got="$(check_tree "$tiny" || true)"
if [[ "$got" != "$want" ]]; then
  printf 'the checker itself is wrong on its tiny tree; it found:\n%s\nwhere it should find:\n%s\n' "$got" "$want" >&2
  exit 1
fi

root="${1:-$here}"
if ! check_tree "$root"; then
  echo "doc_links: the links above lead nowhere" >&2
  exit 1
fi
echo "doc_links: every link of README.md and docs/ resolves"
