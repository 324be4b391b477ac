#pragma once

#include "online/passport/callback_data.h"

namespace torvi::PP {

/// The account services of the passport server. Each calls back once; a login that has to ask again, every three
/// seconds and without limit, does so when its chain ends. A login stores the passport record before it calls back,
/// and fails when that record is unusable.
class PassportAccount {
public:
    static void LoginByUdid(PassportCallback callback);
    /// Registers a name that the server does not know.
    static void LoginByUserName(Text username, Text password, PassportCallback callback);
    static void LoginBy360(Text userId, Text token, PassportCallback callback);
    /// Fails at once, sending nothing, when no console user is signed in.
    static void LoginByXbox(PassportCallback callback);
    static void RegistUserName(Text username, Text password, Text serverID, Text challenge, Text captcha,
                               PassportCallback callback);
    static void checkUserActiveResult(Text username, Text password, PassportCallback callback);

    static void CheckGameActivatedByUdid(Text username, PassportCallback callback);
    static void ChangePwd(Text username, Text oldPassword, Text newPassword, PassportCallback callback);
    static void ForgetPwd(Text username, PassportCallback callback);
    static void BindEmail(Text username, Text userPassword, Text newEmail, PassportCallback callback);
    static void CheckEmailIsExists(Text username, PassportCallback callback);
    static void CheckCaptcha(Text captchaChallenge, Text captchaResponse, PassportCallback callback);
    static void GetServerList(PassportCallback callback);
    static void fetch360Token(Text authCode, PassportCallback callback);

    /// Stores the reply's record, if it has one. False when the record is refused.
    static bool WritePassPort(const CallbackData& reply);
};

}  // namespace torvi::PP
