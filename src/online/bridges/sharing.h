#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/share_service.h"
#include "framework/helpers/singleton.h"

namespace torvi {

enum class ShareStatus { Successed, Cancelled, Failed };

/// Shares a link through the social network's dialog, and keeps the outcome of the last share.
class FacebookTools : public Singleton<FacebookTools> {
public:
    using OnShared = engine::ShareService::OnShared;

    FacebookTools();

    /// An empty argument stands for that of the last share, and the callback at first for `ShareHandle`. A link or
    /// picture that is not an absolute address is an error.
    void ShareLink(std::string_view _shareLink, std::string_view _shareTitle, std::string_view _shareDescription,
                   std::string_view _shareImage = {}, OnShared callback = {});
    void ShareHandle(const std::optional<engine::ShareResult>& result);

    ShareStatus CurrentStatus() const { return status_; }
    const std::string& CurrentStatusInfomation() const { return information_; }

private:
    std::string shareLink = "https://developers.example.org/";
    std::string shareTitle = "Link Title";
    std::string shareDescription = "Link Description";
    std::string shareImage = "https://pictures.example.org/sample.png";
    OnShared callBack{this, &FacebookTools::ShareHandle};
    ShareStatus status_ = ShareStatus::Failed;
    std::string information_;
};

/// A second way to share, which is connected to nothing and never calls back.
class SinaWeiboPlugin : public Singleton<SinaWeiboPlugin> {
public:
    void Share(std::string_view, engine::Callback<int>) {}
};

}  // namespace torvi
