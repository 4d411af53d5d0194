/*
 * Hands property-list text to PropertyList::parseDictionary and checks its two outcomes: a tree of
 * Values for a usable document, or an empty optional together with a log line. The second argument
 * names the document, and that name has to turn up in the log line so that a reader can tell which
 * list was bad.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"

using engine::PropertyList;

namespace {

TEST(PropertyListTest, ReadsNestedDictionariesArraysAndScalars) {
    auto dict = PropertyList::parseDictionary(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>tank.png</key>
    <dict>
      <key>frame</key><string>{{2,4},{30,40}}</string>
      <key>rotated</key><true/>
    </dict>
  </dict>
  <key>list</key><array><integer>-3</integer><real>2.5</real><false/></array>
  <key>metadata</key><dict><key>format</key><integer>2</integer></dict>
</dict>
</plist>)",
                                              "test.plist");
    // Stops the test here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(dict.has_value());
    const engine::ValueMap& frame = dict->at("frames").asValueMap().at("tank.png").asValueMap();
    // The rectangle stays plain text: the parser does not split it into numbers.
    EXPECT_EQ(frame.at("frame").asString(), "{{2,4},{30,40}}");
    EXPECT_TRUE(frame.at("rotated").asBool());
    const engine::ValueVector& list = dict->at("list").asValueVector();
    // Asserted before the elements are indexed, so a short list fails the test and is not read
    // past its end.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], engine::Value(-3));
    EXPECT_EQ(list[1], engine::Value(2.5));
    EXPECT_EQ(list[2], engine::Value(false));
    EXPECT_EQ(dict->at("metadata").asValueMap().at("format").asInt(), 2);
}

TEST(PropertyListTest, MalformedListsGiveALogLineAndNothing) {
    // In "12a" the number is followed by a stray letter, so a conversion that stops at the first
    // bad character would wrongly accept it as 12.
    const char* documents[] = {
        "<plist><dict><key>a</key><string>x</string>",     // truncated
        "<plist><array/></plist>",                         // no dictionary at the root
        "<plist><dict><key>a</key></dict></plist>",        // a key without a value
        "<plist><dict><string>x</string></dict></plist>",  // a value without a key
        "<plist><dict><key>n</key><integer>12a</integer></dict></plist>",
        "<plist><dict><key>n</key><blob/></dict></plist>",                    // an unknown element
        "<plist><dict><key>\xE1\xEC</key><string>x</string></dict></plist>",  // garbled bytes
    };
    for (const char* document : documents) {
        // Made anew for each document, because they all share the name "bad.plist" and an earlier
        // line would otherwise count.
        engine::LogCapture capture;
        EXPECT_FALSE(PropertyList::parseDictionary(document, "bad.plist").has_value()) << document;
        EXPECT_TRUE(capture.contains("bad.plist")) << document;
    }
}

}  // namespace
