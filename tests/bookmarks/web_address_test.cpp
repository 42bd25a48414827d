#include <gtest/gtest.h>

#include "bookmarks/web_address.h"

namespace trevalon {
namespace {

TEST(WebAddress, AcceptsHttpAndHttpsWithAHostInAnyLetterCase) {
    EXPECT_TRUE(is_web_address("http://example.com"));
    EXPECT_TRUE(is_web_address("https://example.com/a/b?c=d#e"));
    EXPECT_TRUE(is_web_address("HTTPS://Example.com/"));
    EXPECT_TRUE(is_web_address("http://user:pw@[::1]:8080/x"));
    // Characters that mean something to a shell are still part of an address.
    EXPECT_TRUE(is_web_address("https://example.com/a'b;c$(d)`e&f|g%h^i\"j"));
}

TEST(WebAddress, RefusesOtherSchemesMissingHostsAndControlCharacters) {
    EXPECT_FALSE(is_web_address(""));
    EXPECT_FALSE(is_web_address("example.com"));
    EXPECT_FALSE(is_web_address("www.example.com/page"));
    EXPECT_FALSE(is_web_address("file:///etc/passwd"));
    EXPECT_FALSE(is_web_address("ftp://example.com/"));
    EXPECT_FALSE(is_web_address("javascript:alert(1)"));
    EXPECT_FALSE(is_web_address("http://"));
    EXPECT_FALSE(is_web_address("http:///path"));
    EXPECT_FALSE(is_web_address("http://user@/path"));
    EXPECT_FALSE(is_web_address("httpx://example.com"));
    EXPECT_FALSE(is_web_address("http://example.com/a b"));
    EXPECT_FALSE(is_web_address("http://example.com/\nhttp://other.org"));
    EXPECT_FALSE(is_web_address("http://example.com/\r"));
    EXPECT_FALSE(is_web_address("http://example.com/\t"));
    EXPECT_FALSE(is_web_address(std::string_view("http://example.com/\0x", 22)));
    EXPECT_FALSE(is_web_address("http://example.com/\x7F"));
}

TEST(WebAddress, SplitsHostWithoutUserOrPortAndPathWithoutQuery) {
    auto parts = split_web_address("https://user:secret@www.example.com:8443/docs/a.html?x=1#top");
    EXPECT_EQ(parts.host, "www.example.com");
    EXPECT_EQ(parts.path, "docs/a.html");
    parts = split_web_address("http://[2001:db8::1]:80/x");
    EXPECT_EQ(parts.host, "[2001:db8::1]");
    EXPECT_EQ(parts.path, "x");
    parts = split_web_address("http://example.com?q=/not/a/path");
    EXPECT_EQ(parts.host, "example.com");
    EXPECT_EQ(parts.path, "");
}

TEST(AddressDerivedName, IsHostAndPathWithSlashesAsSpaces) {
    EXPECT_EQ(address_derived_name("https://example.com"), "example.com");
    EXPECT_EQ(address_derived_name("https://example.com/"), "example.com");
    EXPECT_EQ(address_derived_name("https://example.com/docs/guide/"), "example.com docs guide");
    EXPECT_EQ(address_derived_name("http://www.example.org/news/2024/story"),
              "www.example.org news 2024 story");
}

TEST(AddressDerivedName, LeavesOutQueryFragmentUserAndPort) {
    EXPECT_EQ(address_derived_name("https://example.com/search?q=a/b&lang=en"),
              "example.com search");
    EXPECT_EQ(address_derived_name("https://example.com/page#section/2"), "example.com page");
    EXPECT_EQ(address_derived_name("https://me:secret@example.com:8080/wiki"), "example.com wiki");
}

TEST(AddressDerivedName, RemovesPageSuffixesInAnyLetterCase) {
    EXPECT_EQ(address_derived_name("https://example.com/index.html"), "example.com index");
    EXPECT_EQ(address_derived_name("https://example.com/INDEX.HTML"), "example.com INDEX");
    EXPECT_EQ(address_derived_name("https://example.com/a.Htm/b.PHP?x=1"), "example.com a b");
    // ".html" goes first, so ".htm" cannot leave an "l" behind.
    EXPECT_EQ(address_derived_name("https://example.com/x.html"), "example.com x");
    // Wherever they occur, not only at the end.
    EXPECT_EQ(address_derived_name("https://example.com/a.phpb"), "example.com ab");
    EXPECT_EQ(address_derived_name("https://shop.php.example/"), "shop.example");
}

TEST(AddressDerivedName, CollapsesRunsOfSlashes) {
    EXPECT_EQ(address_derived_name("https://example.com//a///b"), "example.com a b");
}

TEST(FaviconDomain, TurnsHttpsIntoHttpAndDropsOneTrailingSlash) {
    EXPECT_EQ(favicon_domain_parameter("https://example.com/"), "http://example.com");
    EXPECT_EQ(favicon_domain_parameter("HTTPS://example.com/a"), "http://example.com/a");
    EXPECT_EQ(favicon_domain_parameter("http://example.com//"), "http://example.com/");
    EXPECT_EQ(favicon_domain_parameter("http://example.com/path/https:/"),
              "http://example.com/path/https:");
}

TEST(FaviconRequest, AsksTheServiceForSize32WithTheDomainEncodedAsOneValue) {
    EXPECT_EQ(favicon_request_url("https://icons.test", "https://example.com/"),
              "https://icons.test/s2/favicons?sz=32&domain=http%3A%2F%2Fexample.com");
    EXPECT_EQ(
        favicon_request_url("http://127.0.0.1:8080/", "http://a.b/c?d=e&f#g"),
        "http://127.0.0.1:8080/s2/favicons?sz=32&domain=http%3A%2F%2Fa.b%2Fc%3Fd%3De%26f%23g");
}

TEST(PercentEncode, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(percent_encode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(percent_encode(" +&=%"), "%20%2B%26%3D%25");
    EXPECT_EQ(percent_encode("\xC3\xA9"), "%C3%A9");
}

}  // namespace
}  // namespace trevalon
