#include "testpeer/http/UpdateFilesPeer.h"

#include "core/util/JsonCodec.h"
#include "engine/Md5.h"

namespace testpeer {

namespace {

// A text in the list notation's single quotes.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

}  // namespace

HttpPeer::Reply UpdateFilesPeer::plain(const std::string& body) {
    HttpPeer::Reply reply;
    reply.body = body;
    return reply;
}

void UpdateFilesPeer::setResList(const std::string& version, const std::string& listText) {
    setResListReply(version, plain(listText));
}

void UpdateFilesPeer::setResListReply(const std::string& version, HttpPeer::Reply reply) {
    http_.setPicture(HOTFIX + version, std::move(reply));
}

std::string UpdateFilesPeer::addFile(const std::string& content) {
    std::string code = engine::Md5::fromText(content);
    setFileReply(code, plain(content));
    return code;
}

void UpdateFilesPeer::setFileReply(const std::string& code, HttpPeer::Reply reply) {
    http_.setPicture(HOTFIX + code, std::move(reply));
}

std::size_t UpdateFilesPeer::requestsForList(const std::string& version) const {
    return requestsFor(HOTFIX + version);
}

std::size_t UpdateFilesPeer::requestsForFile(const std::string& code) const { return requestsFor(HOTFIX + code); }

std::string UpdateFilesPeer::resListText(const std::string& ver, const std::vector<Entry>& stage) {
    std::string text = "return {\n  ver = " + quoted(ver) + ",\n  stage = {\n";
    for (const auto& e : stage) {
        text += "    { act = " + quoted(e.act) + ", name = " + quoted(e.name) + ", path = " + quoted(e.path) +
                ", code = " + quoted(e.code) + " },\n";
    }
    return text + "  },\n  remove = {},\n}\n";
}

std::string UpdateFilesPeer::manifestBaseUrl() const { return http_.imageUrl(MANIFEST_BASE); }

void UpdateFilesPeer::setHeadReply(HttpPeer::Reply reply) { http_.setPicture(HEAD_FILE, std::move(reply)); }

void UpdateFilesPeer::setManifest(const rdv::Json& manifest) {
    // The head file names the base address with a line break after it, as a file written by hand does.
    setHeadReply(plain(manifestBaseUrl() + "\r\n"));
    setManifestReply(plain(rdv::json::encode(manifest)));
}

void UpdateFilesPeer::setManifestReply(HttpPeer::Reply reply) {
    http_.setPicture(std::string(MANIFEST_BASE) + "/version.json", std::move(reply));
}

void UpdateFilesPeer::setAsset(const std::string& name, const std::string& content) {
    setAssetReply(name, plain(content));
}

void UpdateFilesPeer::setAssetReply(const std::string& name, HttpPeer::Reply reply) {
    http_.setPicture(std::string(MANIFEST_BASE) + "/" + name, std::move(reply));
}

std::size_t UpdateFilesPeer::requestsForAsset(const std::string& name) const {
    return requestsFor(std::string(MANIFEST_BASE) + "/" + name);
}

rdv::Json UpdateFilesPeer::assetsOf(const std::vector<std::pair<std::string, std::string>>& nameAndContent) {
    rdv::Json assets = rdv::Json::object();
    for (const auto& [name, content] : nameAndContent)
        assets[name] = rdv::Json::array({engine::Md5::fromText(content), content.size()});
    return assets;
}

}  // namespace testpeer
