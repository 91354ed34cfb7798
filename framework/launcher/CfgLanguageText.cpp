/*
 * Holds the built-in launcher texts in one table, filled by its constructor and then handed out as
 * read-only references. Add feeds a map for lookup and a list that keeps the order of entry, since
 * an unordered map has none.
 */
#include "framework/launcher/CfgLanguageText.h"

namespace {

struct Table {
    std::unordered_map<std::string, LanguageText> dict;
    std::vector<std::string> keys;

    Table() {
        Add("CS_NoNet", "当前无网络连接，请将设备接入到互联网",
            "There is no network connection at present. Please connect the device to the Internet");
        Add("CS_DownloadingRes", "正在下载游戏资源", "Downloading game resources");
        Add("CS_Downloaded", "已下载", "downloaded");
        Add("CS_OK", "确定", "OK");
        Add("CS_Cancel", "取消", "Cancel");
        Add("CS_Tips", "提示", "Tips");
        Add("CS_ResDownloadException", "资源下载异常", "Resource download abnormal");
        Add("CS_ResDownloadFailed", "资源下载失败，请检查网络是否可用",
            "Resource download failed, please check if the network is available");
        Add("CS_GettingResVer", "正在获取资源版本信息...", "Getting resource version information...");
        Add("CS_RepairDataEnsure", "确定要进行资源修复吗?*【N】*（游戏将会重启）",
            "Are you sure you want to perform repair data?*【N】*(The game will restart)");
        Add("CS_AppVerTooLow", "需要更新到最新版本才能继续游戏，是否下载最新版本？",
            "The program version is too low to continue the game, click to update to the latest version");
        Add("CS_RepairRes", "修复资源", "Repair*【N】*Resource");
    }
    // Keys must be unique: emplace keeps the first record for a repeated key, yet the key would be
    // listed twice. The last text of a record is left empty.
    void Add(const char* key, const char* simplified, const char* english) {
        dict.emplace(key, LanguageText{key, simplified, english, ""});
        keys.emplace_back(key);
    }
};

const Table& TheTable() {
    // Created on first use, so code running during static initialisation can already read the
    // texts. Both accessors share this one table.
    static const Table table;
    return table;
}

}  // namespace

const std::unordered_map<std::string, LanguageText>& CfgLanguageText::TextDict() { return TheTable().dict; }
const std::vector<std::string>& CfgLanguageText::Keys() { return TheTable().keys; }
