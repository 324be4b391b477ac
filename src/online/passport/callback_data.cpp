/*
 * Judges a passport reply: a transport or parse failure is never a success, and otherwise the
 * return code must be "0" or one that was filtered in beforehand.
 */
#include "online/passport/callback_data.h"

#include <algorithm>

namespace torvi::PP {

void CallbackData::Filter(const std::string& code) {
    if (MuteNoneHttpErrors) return;
    if (code == "*") {
        MuteNoneHttpErrors = true;
        ErrorFilter.clear();
    } else if (std::ranges::count(ErrorFilter, code) == 0) {
        ErrorFilter.push_back(code);
    }
}

std::string CallbackData::ReturnCode() const {
    const engine::Json* code = res == kParsed ? data.Find("returnCode") : nullptr;
    if (!code) return std::to_string(res);
    // A code sent as the number 90204 and one sent as the text "90204" both come out as 90204, so
    // the filters match either form.
    return code->IsString() ? code->AsString() : code->Dump();
}

bool CallbackData::Success() const {
    if (WWWError()) return false;
    const std::string code = ReturnCode();
    return code == "0" || MuteNoneHttpErrors || std::ranges::count(ErrorFilter, code) > 0;
}

const engine::Json* CallbackData::ReturnObjs() const {
    const engine::Json* result = data.Find("returnObjs");
    return result && !result->IsNull() ? result : nullptr;
}

}  // namespace torvi::PP
