/*
 * Checks the settings store that keeps its data in a web page's local storage, and the record
 * format it is written in. A JavaScript object takes the place of the browser's storage and can be
 * made to refuse writes or to throw when touched. The store opens when first used after being
 * destroyed, so tests prepare the storage while it is closed, then use it, and reopen it to learn
 * what was really kept. Small bridge functions let the C++ side read and plant the stored items.
 */
#include <emscripten.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/web/BrowserSettingsStore.h"
#include "engine/platform/web/SettingsRecord.h"

using engine::UserDefault;

namespace {

// A page's local storage as node lacks it: `mode` "working", "full" (every write refused for
// want of room), "blocked" (touching it at all throws, as under blocked cookies) or "none".
// clang-format off
EM_JS(void, installStorage, (const char* mode), {
    const how = UTF8ToString(mode);
    delete globalThis.localStorage;
    if (how === "none") {
        return;
    }
    const refusal = (name) => Object.assign(new Error(name + " in the test"), {name: name});
    if (how === "blocked") {
        // Reading the name localStorage is enough to throw here. The property is configurable so
        // that the `delete` in the next installStorage can remove it again.
        Object.defineProperty(globalThis, "localStorage", {
            configurable: true,
            get() { throw refusal("SecurityError"); }
        });
        return;
    }
    const items = new Map();
    globalThis.localStorage = {
        writes: 0,
        full: how === "full",
        getItem(name) { return items.has(name) ? items.get(name) : null; },
        setItem(name, text) {
            // Asked at each write, so setStorageFull can change the answer midway. The throw comes
            // before the count and the set, so a refused write leaves both the old item and
            // `writes` as they were.
            if (this.full) {
                throw refusal("QuotaExceededError");
            }
            ++this.writes;
            items.set(name, String(text));
        },
        removeItem(name) { items.delete(name); },
        names() { return Array.from(items.keys()).sort().join(","); }
    };
});

// Needs the object made by the "working" or "full" mode; in the other two modes there is nothing
// to set the flag on.
EM_JS(void, setStorageFull, (bool full), { localStorage.full = full; });
// Counts accepted setItem calls only; refused writes and removals do not show.
EM_JS(int, storageWrites, (), { return localStorage.writes; });

// The item as the store's bytes, one a character; "<none>" when there is no such item.
EM_JS(void, readStoredItem, (const char* name, char* out, int size), {
    const item = localStorage.getItem(UTF8ToString(name));
    stringToUTF8(item === null ? "<none>" : Array.from(item, (c) => c.charCodeAt(0)).join(" "),
                 out, size);
});

// Makes one character of each byte, so byte 200 becomes character code 200. Going through
// UTF8ToString instead would merge or replace bytes above 127 and stop at a zero.
EM_JS(void, putItem, (const char* name, const unsigned char* bytes, int size), {
    localStorage.setItem(UTF8ToString(name),
                         String.fromCharCode.apply(null, HEAPU8.subarray(bytes, bytes + size)));
});

// Decodes the text as UTF-8, which lets a test plant characters with codes above 255 that putItem
// cannot produce.
EM_JS(void, putText, (const char* name, const char* text), {
    localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
});

EM_JS(void, itemNames, (char* out, int size), {
    stringToUTF8(localStorage.names(), out, size);
});
// clang-format on

std::string storedItem(const std::string& name) {
    // A byte takes at most four characters, as in "255 ", so 65536 leaves room for items of about
    // 16000 bytes; stringToUTF8 cuts off anything longer.
    std::vector<char> text(1 << 16);
    readStoredItem(name.c_str(), text.data(), static_cast<int>(text.size()));
    return text.data();
}

std::string names() {
    char text[1024];
    itemNames(text, sizeof text);
    return text;
}

void put(const std::string& name, const std::string& bytes) {
    putItem(name.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
            static_cast<int>(bytes.size()));
}

class BrowserSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closes a store left open earlier, so that the next use opens one on the storage
        // installed below, which starts empty.
        UserDefault::destroyInstance();
        installStorage("working");
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        UserDefault::setMemoryOnly(false);
    }
    static UserDefault* store() { return UserDefault::getInstance(); }
    // Acts like closing the page and coming back: what the store held in memory goes, while the
    // storage's items stay because installStorage is not called.
    static void reopen() { UserDefault::destroyInstance(); }
};

TEST_F(BrowserSettingsStoreTest, EveryTypeRoundTripsThroughThePagesStorage) {
    // Has zeros at the start and end and values above 127, which would be lost or changed if the
    // data were handled as a C string or as UTF-8 text.
    const std::vector<uint8_t> bytes = {0, 1, 127, 128, 200, 255, 0};
    store()->setIntegerForKey("tank_db_curLevel", -12);
    store()->setFloatForKey("tank_db_volume", 0.25f);
    store()->setBoolForKey("record_show_poprate", false);
    store()->setStringForKey("tank_db_name", "坦克 Ace");
    store()->setDataForKey("tank_db_coin", bytes);
    store()->setIntegerForKey("gone", 3);
    store()->deleteValueForKey("gone");
    EXPECT_TRUE(store()->isKeptOnDisk());
    reopen();
    // The fallbacks differ from the stored values, so a lost key cannot pass for a kept one.
    EXPECT_EQ(store()->getIntegerForKey("tank_db_curLevel", 1), -12);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("tank_db_volume", 1.0f), 0.25f);
    EXPECT_FALSE(store()->getBoolForKey("record_show_poprate", true));
    EXPECT_EQ(store()->getStringForKey("tank_db_name"), "坦克 Ace");
    EXPECT_EQ(store()->getDataForKey("tank_db_coin"), bytes);
    EXPECT_FALSE(store()->hasKey("gone"));
    EXPECT_EQ(store()->getIntegerForKey("gone", 9), 9);
    EXPECT_EQ(store()->takeUnkeptCause(), "");
    // The whole store is one item of the page's storage.
    EXPECT_EQ(names(), engine::BrowserSettingsStore::kItemName);
}

TEST_F(BrowserSettingsStoreTest, AGroupIsOneWriteAndReadsInsideSeeItsWrites) {
    store()->setStringForKey("tank_db_coin", "old");
    // Taken after the first write, so the expected difference covers the group alone.
    const int before = storageWrites();
    store()->writeTogether([before] {
        store()->setStringForKey("tank_db_coin", "new");
        EXPECT_EQ(store()->getStringForKey("tank_db_coin"), "new");
        // A group inside a group joins the outer one: the count is still unchanged after it
        // closes, and the set, the nested set and the delete together cost one write instead of
        // three.
        store()->writeTogether([] { store()->setStringForKey("tank_db_skins", "1,2"); });
        store()->deleteValueForKey("tank_db_name");
        EXPECT_EQ(storageWrites(), before);
    });
    EXPECT_EQ(storageWrites(), before + 1);
    reopen();
    EXPECT_EQ(store()->getStringForKey("tank_db_coin"), "new");
    EXPECT_EQ(store()->getStringForKey("tank_db_skins"), "1,2");
}

// The page's storage keeps what it had before the refused group, and the page keeps the whole
// group until it closes.
TEST_F(BrowserSettingsStoreTest, AGroupTheStorageRefusesIsKeptWholeForThePageAndNotInPart) {
    store()->setIntegerForKey("tank_db_coin", 5);
    // A snapshot of the last accepted record, compared byte for byte after the refusal.
    const std::string saved = storedItem(engine::BrowserSettingsStore::kItemName);
    setStorageFull(true);
    store()->writeTogether([] {
        store()->setIntegerForKey("tank_db_coin", 6);
        store()->setIntegerForKey("tank_db_curlevel", 2);
    });
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin"), 6);
    EXPECT_EQ(store()->getIntegerForKey("tank_db_curlevel"), 2);
    EXPECT_FALSE(store()->isKeptOnDisk());
    EXPECT_EQ(storedItem(engine::BrowserSettingsStore::kItemName), saved);
    // Once the page has given up on the storage, it stays with memory.
    setStorageFull(false);
    // The storage would take this write again, but the item must stay as saved, so 7 lives in
    // memory only.
    store()->setIntegerForKey("tank_db_coin", 7);
    EXPECT_EQ(storedItem(engine::BrowserSettingsStore::kItemName), saved);
    // Dropping the memory copy shows the storage's own state: the 5 from before the group, and no
    // trace of the level that was set inside it.
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin"), 5);
    EXPECT_EQ(store()->getIntegerForKey("tank_db_curlevel", -1), -1);
}

// Whatever the browser refuses, the settings last the page's life and the home scene gets
// the cause once.
TEST_F(BrowserSettingsStoreTest, AStorageTheBrowserRefusesKeepsSettingsForThePageAndSaysWhyOnce) {
    struct Case {
        const char* mode;
        const char* cause;
    } cases[] = {
        {"none", "gives the page no storage"},
        {"blocked", "does not let this page keep data"},
        {"full", "storage for this page is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The old store is closed before the storage is swapped, and the log capture starts before
        // the new one opens, so messages from the opening are caught too.
        reopen();
        installStorage(c.mode);
        engine::LogCapture log;
        // Known as the store opens, when the home scene asks.
        const std::string cause = store()->takeUnkeptCause();
        EXPECT_NE(cause.find(c.cause), std::string::npos) << cause;
        // Taking the cause clears it, so a second caller gets an empty string.
        EXPECT_EQ(store()->takeUnkeptCause(), "");
        store()->setIntegerForKey("tank_db_coin", 5);
        store()->writeTogether([] { store()->setStringForKey("tank_db_username", "Ace"); });
        EXPECT_EQ(store()->getIntegerForKey("tank_db_coin"), 5);
        EXPECT_EQ(store()->getStringForKey("tank_db_username"), "Ace");
        EXPECT_FALSE(store()->isKeptOnDisk());
        // What the home scene names as the place the progress is not saved in.
        EXPECT_EQ(store()->getPlace(), "this browser");
        EXPECT_TRUE(log.contains("changes last only until the page is closed")) << log.text();
    }
}

TEST_F(BrowserSettingsStoreTest, ADamagedStoreIsSetAsideAndAFreshOneStarts) {
    std::string whole;
    {
        // Builds a valid record without a store, so that each damaged case differs from it in a
        // known way.
        std::map<std::string, engine::SettingsValue> values;
        values["tank_db_coin"].integer = 9;
        whole = engine::settings_record::encode(values);
    }
    std::string flipped = whole;
    // Flips a single bit and keeps the length, so a check of the size alone would not notice this
    // case.
    flipped[6] = static_cast<char>(flipped[6] ^ 0x10);
    struct Case {
        const char* what;
        std::string item;
    } cases[] = {
        {"not a store", "{\"coins\": 9}"},
        {"cut short", whole.substr(0, whole.size() - 3)},
        {"a byte changed", flipped},
        {"longer than it was written", whole + "x"},
    };
    // The clock stands still and counts milliseconds, while the set-aside name uses seconds, hence
    // 1700000000. The int64_t keeps the product from overflowing a 32-bit int.
    engine::ScopedClock clock([] { return int64_t{1700000000} * 1000; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        // New storage for each case, so the set-aside name is free again and gets no number. The
        // damaged item must be in place before the store's first use below opens it.
        installStorage("working");
        put(engine::BrowserSettingsStore::kItemName, c.item);
        engine::LogCapture log;
        EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 5), 5);
        EXPECT_TRUE(store()->isKeptOnDisk());
        EXPECT_TRUE(log.contains("set aside as korvane-settings.broken-1700000000")) << log.text();
        EXPECT_EQ(store()->takeSetAsideCause(), "it is damaged");
        EXPECT_EQ(store()->takeSetAsideCause(), "");
        // The store opened in place of the damaged one must really save: 6 has to survive a
        // reopen.
        store()->setIntegerForKey("tank_db_coin", 6);
        reopen();
        EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 5), 6);
        std::string asBytes;
        // Spells the bytes as readStoredItem does, to show that the damaged item was set aside
        // unchanged. Unsigned char keeps bytes above 127 from printing as negative numbers.
        for (unsigned char byte : c.item) {
            asBytes += (asBytes.empty() ? "" : " ") + std::to_string(byte);
        }
        EXPECT_EQ(storedItem("korvane-settings.broken-1700000000"), asBytes);
    }
    // Text no byte stands for is damage too; a second one within the second gets a number.
    reopen();
    // The storage is not replaced here, so the item set aside by the last case still holds the
    // plain name and this one ends in "-2".
    putText(engine::BrowserSettingsStore::kItemName, "坦克");
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 5), 5);
    EXPECT_EQ(names(),
              "korvane-settings,korvane-settings.broken-1700000000,"
              "korvane-settings.broken-1700000000-2");
}

TEST_F(BrowserSettingsStoreTest, AMemoryOnlyStoreTouchesNoStorage) {
    store()->setIntegerForKey("tank_db_coin", 5);
    reopen();
    // The mode is switched while no store is open, both here and below, so each store runs in one
    // mode from start to end.
    UserDefault::setMemoryOnly(true);
    // The 5 saved above must not be seen: a memory-only store starts empty and does not read the
    // storage either.
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin"), 0);
    store()->setIntegerForKey("tank_db_coin", 8);
    EXPECT_EQ(store()->takeUnkeptCause(), "");
    reopen();
    UserDefault::setMemoryOnly(false);
    // Back on the page's storage, the first value is still there and the 8 is gone with the
    // memory.
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin"), 5);
}

// Every cut of a whole record is refused, as the page may have lost the end of a write.
TEST(SettingsRecordTest, OnlyTheWholeRecordReadsBack) {
    std::map<std::string, engine::SettingsValue> values;
    // One value of each kind; this one keeps the default kind and sets only its integer.
    values["a"].integer = -3;
    values["b"].kind = engine::SettingsValue::Kind::Real;
    values["b"].real = 0.1;
    values["c"].kind = engine::SettingsValue::Kind::Text;
    values["c"].bytes = "text";
    values["d"].kind = engine::SettingsValue::Kind::Bytes;
    // The length is given because the text starts with a zero byte; without it the string would be
    // empty.
    values["d"].bytes = std::string("\0\xff", 2);
    const std::string whole = engine::settings_record::encode(values);
    const auto back = engine::settings_record::decode(whole);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->at("a").integer, -3);
    // Compared exactly, so a real number must come back as the same double and not merely close to
    // it.
    EXPECT_EQ(back->at("b").real, 0.1);
    EXPECT_EQ(back->at("c").bytes, "text");
    EXPECT_EQ(back->at("d").kind, engine::SettingsValue::Kind::Bytes);
    EXPECT_EQ(back->at("d").bytes, std::string("\0\xff", 2));
    // Runs from the empty string to the record short of its last byte; the size is printed to show
    // which cut was accepted.
    for (size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(engine::settings_record::decode(whole.substr(0, size))) << size;
    }
}

}  // namespace
