// The core dispatcher's rows for credits, gifts and rankings answered by table objects. The
// credits, gift and ranking handlers of the core register their own rows.
#include "TabrinCampusDatabase/DAO/GiftDAO.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::table(kTaskMsgRemoveReceivedGift, [](int, const base::Value& arg) {
      std::make_shared<GiftDAO>()->removeGiftByMessageId(arg.stringValue(), false);
      return base::Value();
    }),
}));

}  // namespace
