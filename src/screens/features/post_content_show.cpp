/*
 * Both refresh calls have empty bodies here, so they change nothing.
 */
#include "screens/features/post_content_show.h"

namespace torvi {

void PostContentShow::RefreshData() {}
void PostContentShow::ShowSysAckPostList() {}

}  // namespace torvi
