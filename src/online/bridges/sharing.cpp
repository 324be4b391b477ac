/*
 * Opens the share dialog with the arguments given, filling gaps from the stored ones, and turns
 * the reply into a status and a text. Unless a caller supplied its own callback, the reply arrives
 * in `ShareHandle`.
 */
#include "online/bridges/sharing.h"

#include "engine/net/address.h"

namespace torvi {

FacebookTools::FacebookTools() {
    engine::Shared<engine::ShareService>().Start();
}

void FacebookTools::ShareLink(std::string_view _shareLink, std::string_view _shareTitle,
                              std::string_view _shareDescription, std::string_view _shareImage, OnShared callback) {
    if (!_shareLink.empty()) shareLink = _shareLink;
    if (!_shareTitle.empty()) shareTitle = _shareTitle;
    if (!_shareDescription.empty()) shareDescription = _shareDescription;
    if (!_shareImage.empty()) shareImage = _shareImage;
    // A given callback stays for later shares too. `ShareHandle` then no longer runs by itself,
    // and the status stays as it was unless that callback updates it.
    if (callback) callBack = std::move(callback);

    for (const std::string& address : {shareLink, shareImage}) {
        if (!engine::HostOf(address)) throw engine::Error("\"{}\" is not an absolute address", address);
    }
    engine::Shared<engine::ShareService>().Share({shareLink, shareTitle, shareDescription, shareImage}, callBack);
}

void FacebookTools::ShareHandle(const std::optional<engine::ShareResult>& result) {
    // Failed is set first, so that the early return and an empty reply both keep it. An error
    // outranks a cancellation, and only a reply with content counts as success.
    status_ = ShareStatus::Failed;
    information_ = result ? result->ToString() + "\n" : "Empty - There is no Result.";
    if (!result || !result->error.empty()) return;

    if (result->cancelled) {
        status_ = ShareStatus::Cancelled;
    } else if (result->rawReply.empty()) {
        information_ = "Empty Response\n";
    } else {
        status_ = ShareStatus::Successed;
    }
}

}  // namespace torvi
