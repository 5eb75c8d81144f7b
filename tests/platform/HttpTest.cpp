// The plain HTTP GET refuses every scheme but http and https (and an address
// without one), so a file or another protocol named in an address is never read.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Http.h"
#include "support/TempDir.h"

namespace {

TEST(Http, OnlyHttpAndHttpsAreFetched) {
    TempGameDir dir;
    std::ofstream(dir.path() + "/secret.txt") << "secret";
    for (const std::string& url : {"file://" + dir.path() + "/secret.txt", std::string("ftp://127.0.0.1:1/x"),
                                  std::string("gopher://127.0.0.1:1/x"), std::string("dict://127.0.0.1:1/x"),
                                  dir.path() + "/secret.txt", std::string("secret.txt")}) {
        plat::HttpGetOptions options;
        const plat::HttpResponse r = plat::HttpGet(url, options);
        EXPECT_FALSE(r.transferred) << url;
        EXPECT_TRUE(r.body.empty()) << url;
    }
}

}  // namespace
