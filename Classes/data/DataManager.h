#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

#include "data/AES.h"
#include "data/PropertyTable.h"
#include "data/TableRecords.h"
#include "engine/base/Ref.h"

// The game's configuration, read once from the JSON tables at start-up and read-only after.
// Also owns the one cipher of the save store. Look-ups that find nothing return null.
class DataManager : public engine::Ref {
public:
    static DataManager* getInstance();

    // Loads every table; the tank table goes before the level-tank table, which copies from it.
    // The result is the skin table's. An unusable game table leaves the built-in row in place.
    bool init();
    // The tables the last `init` could not read and has nothing in place of, by file name, in
    // loading order.
    const std::vector<std::string>& getUnreadTables() const { return _unreadTables; }
    // The arena's base values as the game ships them.
    static _LevelProperty builtInLevelProperty();

    // Reads and parses one resource file. True exactly when the text parsed, whatever its root.
    static bool GetDocument(const char* name, rapidjson::Document& document);

    // Each replaces its table on success; on failure it logs and the table stays as it was.
    bool loadLevelFromFile(const char* fileName);
    bool loadTankFromFile(const char* fileName);
    bool loadLevelTankFromFile(const char* fileName);
    bool loadBlockFromFile(const char* fileName);
    bool loadSkinFromFile(const char* fileName);

    unsigned getLevelPropertyCount() const { return _levels.getCount(); }
    // Past the end: the last row.
    const _LevelProperty* getLevelProperty(unsigned index) const {
        return _levels.atClamped(index);
    }
    const _LevelProperty* getLevelPropertyById(unsigned id) const { return _levels.byId(id); }

    unsigned getTankPropertyCount() const { return _tanks.getCount(); }
    // Past the end: the last row.
    const _TankProperty* getTankProperty(unsigned index) const { return _tanks.atClamped(index); }
    const _TankProperty* getTankPropertyById(unsigned id) const { return _tanks.byId(id); }

    const _TankProperty* getLevelTankProperty(unsigned index) const {
        return _levelTanks.at(index);
    }
    const _TankProperty* getLevelTankPropertyById(unsigned id) const {
        return _levelTanks.byId(id);
    }

    const _BlockProperty* getBlockProperty(unsigned index) const { return _blocks.at(index); }
    const _BlockProperty* getBlockPropertyById(unsigned id) const { return _blocks.byId(id); }

    unsigned getSkinPropertyCount() const { return _skins.getCount(); }
    const _SkinProperty* getSkinProperty(unsigned index) const { return _skins.at(index); }
    const _SkinProperty* getSkinPropertyById(unsigned id) const { return _skins.byId(id); }
    // The index of the first skin row with this resource number, or -1.
    int getSkinIndexBySkinResID(int skinResID) const;

    AES* getAES() { return _aes.get(); }

private:
    DataManager();
    // Runs one loader and notes the file when it fails.
    bool loadNoted(bool (DataManager::*loader)(const char*), const char* fileName);

    PropertyTable<_LevelProperty> _levels;
    PropertyTable<_TankProperty> _tanks;
    PropertyTable<_TankProperty> _levelTanks;
    PropertyTable<_BlockProperty> _blocks;
    PropertyTable<_SkinProperty> _skins;
    std::unique_ptr<AES> _aes;
    std::vector<std::string> _unreadTables;
};
