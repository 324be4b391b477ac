/*
 * Runs HTTP calls as coroutine tasks. Get and Post fill in a request and pass it to Send, which
 * waits for the transfer and gives it to the callback. GetUrl and PostUrl hand such a task to the
 * game client and return true whatever becomes of it.
 */
#include "online/http/web_request.h"

#include "engine/net/address.h"
#include "framework/game_client.h"

namespace torvi {

bool WebRequest::GetUrl(std::string url, OnFinished callback) {
    GameClient& root = *GameClient::Instance();
    root.Run(Get(engine::IsWebAddress(url) ? url : root.GameServerHost + url, std::move(callback)));
    return true;
}

bool WebRequest::PostUrl(std::string url, std::string postData, OnFinished callback) {
    return PostUrl(std::move(url), std::move(postData), "", std::move(callback));
}

bool WebRequest::PostUrl(std::string url, std::string postData, std::string contentType, OnFinished callback) {
    GameClient::Instance()->Run(Post(std::move(url), std::move(postData), std::move(contentType), std::move(callback)));
    return true;
}

engine::Task WebRequest::Get(std::string url, OnFinished callback) {
    return Send({.url = std::move(url)}, std::move(callback));
}

engine::Task WebRequest::Post(std::string url, std::string postData, std::string contentType, OnFinished callback) {
    engine::HttpRequest request{.url = std::move(url), .body = std::move(postData)};
    if (!contentType.empty()) request.headers["content-type"] = std::move(contentType);
    return Send(std::move(request), std::move(callback));
}

engine::Task WebRequest::Send(engine::HttpRequest request, OnFinished callback) {
    const std::shared_ptr<const engine::HttpTransfer> www = engine::StartHttp(std::move(request));
    // The coroutine keeps its own shared pointer to the transfer, so the reference that the
    // callback gets stays valid for the whole call.
    co_await engine::Completion(www);
    callback(*www);
}

}  // namespace torvi
