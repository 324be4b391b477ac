#pragma once

#include <string>

#include "engine/core/callback.h"
#include "engine/net/http.h"

namespace torvi {

/// Plain GET and POST calls. The callback gets the finished request, failed or not.
class WebRequest {
public:
    using OnFinished = engine::Callback<const engine::HttpTransfer&>;

    /// These start their task on the root object. Only `GetUrl` puts the game-server host before a relative address.
    static bool GetUrl(std::string url, OnFinished callback);
    static bool PostUrl(std::string url, std::string postData, OnFinished callback);
    static bool PostUrl(std::string url, std::string postData, std::string contentType, OnFinished callback);

    static engine::Task Get(std::string url, OnFinished callback);
    static engine::Task Post(std::string url, std::string postData, std::string contentType, OnFinished callback);
    static engine::Task Send(engine::HttpRequest request, OnFinished callback);
};

}  // namespace torvi
