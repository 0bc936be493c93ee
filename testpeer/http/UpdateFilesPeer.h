#pragma once
// The hot-update and manifest servers of the local peer, served through the HTTP peer's plain file
// addresses. The hot-update server keeps one resource list per app version and every file under
// its MD5, both below hotfixUrl(); the manifest server answers its head file with its base address,
// under which lie "version.json" and the files by name. Tests make any answer hostile (a list or
// manifest naming places outside the client's folders), broken (a text that does not read, a file
// whose content is not its MD5), slow or failing, and count what was asked for.
#include <string>
#include <utility>
#include <vector>

#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class UpdateFilesPeer {
public:
    // One entry of a resource list.
    struct Entry {
        std::string act;  // "replace" or "load"
        std::string name;
        std::string path;
        std::string code;
    };

    explicit UpdateFilesPeer(HttpPeer& http) : http_(http) {}

    // ---- the hot-update server ----
    // The base address: the list of a version is asked for at this followed by the version, a
    // file at this followed by its code.
    std::string hotfixUrl() const { return http_.imageUrl(HOTFIX); }
    // The list served for an app version, as the text given.
    void setResList(const std::string& version, const std::string& listText);
    void setResListReply(const std::string& version, HttpPeer::Reply reply);
    // Serves the content under its MD5, which it returns.
    std::string addFile(const std::string& content);
    // What is served under a code: a content that is not its MD5, a slow or a failing answer.
    void setFileReply(const std::string& code, HttpPeer::Reply reply);
    std::size_t requestsForList(const std::string& version) const;
    std::size_t requestsForFile(const std::string& code) const;
    // The list text the server writes: return { ver = ..., stage = { {act = ..., ...}, ... }, remove = {} }.
    static std::string resListText(const std::string& ver, const std::vector<Entry>& stage);

    // ---- the manifest server ----
    std::string headUrl() const { return http_.imageUrl(HEAD_FILE); }
    std::string manifestBaseUrl() const;
    // The manifest served as "version.json" under the base address.
    void setManifest(const rdv::Json& manifest);
    void setManifestReply(HttpPeer::Reply reply);
    void setHeadReply(HttpPeer::Reply reply);
    // A file served by name under the base address.
    void setAsset(const std::string& name, const std::string& content);
    void setAssetReply(const std::string& name, HttpPeer::Reply reply);
    std::size_t requestsForAsset(const std::string& name) const;
    // The manifest record of a set of files: name -> [MD5 of the content, its size].
    static rdv::Json assetsOf(const std::vector<std::pair<std::string, std::string>>& nameAndContent);

private:
    static constexpr const char* HOTFIX = "hot/";
    static constexpr const char* HEAD_FILE = "head.txt";
    static constexpr const char* MANIFEST_BASE = "cdn";

    static HttpPeer::Reply plain(const std::string& body);
    std::size_t requestsFor(const std::string& name) const { return http_.countFor(HttpPeer::IMAGE_PATH + name); }

    HttpPeer& http_;
};

}  // namespace testpeer
