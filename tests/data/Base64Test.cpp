/*
 * Checks Base64 in both directions: Encode against known texts, Decode as its inverse, and
 * Decode's refusals, which come back as an empty optional.
 */
#include "data/Base64.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, EncodesTheStandardVectors) {
  const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  for (auto [plain, encoded] : cases) {
    EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
    auto decoded = Base64::Decode(encoded);
    ASSERT_TRUE(decoded.has_value()) << encoded;
    EXPECT_EQ(*decoded, Bytes(plain));
  }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(255 - i));
  // Lengths 0 to 3 cover each padding form. 255 divides by 3 and needs no padding, while 256
  // leaves one byte over and ends in two equals signs.
  for (std::size_t length : {0u, 1u, 2u, 3u, 255u, 256u}) {
    std::vector<std::uint8_t> part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part) << length;
  }
}

TEST(Base64Test, WhitespaceIsSkipped) { EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy\t"), Bytes("foobar")); }

TEST(Base64Test, MalformedTextIsRefused) {
  // Refused are lengths that are no multiple of 4, padding that is excessive, misplaced or
  // followed by more text, and characters outside the alphabet, such as the hyphen of the URL
  // variant.
  for (const char* text : {"Zm9", "Zm9vY", "Z===", "Zg=a", "Zg==Zg==", "Zm9v!", "Zm-v", "=Zm9"}) {
    EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
  }
}

}  // namespace
