#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace {

// A line quoting a hostile file must not drive the terminal: control characters print as
// escapes, while the capture keeps the bytes as they were given.
TEST(LogTest, ControlCharactersArePrintedEscapedAndUTF8AsItIs) {
    const struct {
        const char* what;
        std::string given;
        std::string printed;
    } cases[] = {
        {"escape and bell", "a\x1b[2Jb\x07", "a\\x1b[2Jb\\x07"},
        {"carriage return and newline", "over\rwritten\nline", "over\\x0dwritten\\x0aline"},
        {"tab and DEL", "t\tu\x7fv", "t\\x09u\\x7fv"},
        {"a C1 control in UTF-8",
         "x\xc2\x9b"
         "31m",
         "x\\u009b31m"},
        {"ordinary UTF-8", "坦克 Ace é", "坦克 Ace é"},
    };
    engine::setLogPrinting(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        engine::log("keys: %s", c.given.c_str());
        EXPECT_EQ(log.text(), "keys: " + c.given + "\n");
        EXPECT_EQ(log.printed(), "keys: " + c.printed + "\n");
    }
    engine::reportLeftOutLogLines();
    engine::setLogPrinting(true);
}

// A file of junk must not flood the output: each kind of line (one format) prints its share,
// and how many more there were is said once the run ends.
TEST(LogTest, LinesOfOneKindPastTheirSharePrintOnlyAsACount) {
    engine::setLogPrinting(false);
    engine::reportLeftOutLogLines();
    engine::LogCapture log;
    const int extra = 25;
    for (int line = 1; line <= engine::kLogLinesPerKind + extra; ++line) {
        engine::log("keys: line %d names no action", line);
        if (line % 2 == 0) {
            engine::logError("keys: line %d: no key is called Q", line);
        }
    }
    engine::log("a line of its own kind");
    const std::string share = log.printed();
    EXPECT_NE(share.find("keys: line 10 names no action\n"), std::string::npos) << share;
    EXPECT_EQ(share.find("keys: line 11 names no action"), std::string::npos) << share;
    EXPECT_NE(share.find("keys: line 20: no key is called Q\n"), std::string::npos) << share;
    EXPECT_EQ(share.find("keys: line 22: no key"), std::string::npos) << share;
    EXPECT_NE(share.find("a line of its own kind"), std::string::npos) << share;
    EXPECT_NE(share.find("(further lines like \"keys: line %d names no action\" are left out"),
              std::string::npos)
        << share;
    EXPECT_EQ(share.find("were left out"), std::string::npos) << "the count comes at the end";
    // Everything reaches the capture's record of what was logged.
    EXPECT_NE(log.text().find("keys: line 35 names no action"), std::string::npos);

    engine::reportLeftOutLogLines();
    const std::string report = log.printed().substr(share.size());
    EXPECT_NE(report.find("(25 more lines like \"keys: line %d names no action\" were left out)"),
              std::string::npos)
        << report;
    EXPECT_NE(
        report.find("(7 more lines like \"keys: line %d: no key is called Q\" were left out)"),
        std::string::npos)
        << report;
    EXPECT_EQ(report.find("its own kind"), std::string::npos) << report;
    // The count starts afresh: the kind has its share again.
    engine::log("keys: line %d names no action", 99);
    EXPECT_NE(log.printed().find("keys: line 99 names no action"), std::string::npos);
    engine::reportLeftOutLogLines();
    engine::setLogPrinting(true);
}

// Lines nobody sees (not printed and no capture open) are dropped unformatted; they must not use
// up their kind's share, or the first lines anyone sees of it would be left out.
TEST(LogTest, LinesNobodySawLeaveTheirKindsShareWhole) {
    const struct {
        const char* what;
        bool printing;
        bool debugLinesPrinted;
    } unseen[] = {
        {"printing off", false, true},
        {"debug lines hidden", true, false},
    };
    for (const auto& c : unseen) {
        SCOPED_TRACE(c.what);
        engine::reportLeftOutLogLines();
        engine::setLogPrinting(c.printing);
        engine::setDebugLogPrinting(c.debugLinesPrinted);
        for (int line = 1; line <= engine::kLogLinesPerKind + 5; ++line) {
            engine::log("unseen: line %d", line);
        }
        engine::setDebugLogPrinting(true);
        engine::setLogPrinting(false);
        engine::LogCapture log;
        engine::log("unseen: line %d", 0);
        EXPECT_EQ(log.printed(), "unseen: line 0\n");
        engine::reportLeftOutLogLines();
        EXPECT_EQ(log.printed(), "unseen: line 0\n") << "nothing was left out";
    }
    engine::setLogPrinting(true);
}

}  // namespace
