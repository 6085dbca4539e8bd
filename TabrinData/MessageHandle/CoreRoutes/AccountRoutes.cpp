// The core dispatcher's rows for the login account, student profiles, the school directory and
// the account writes that need no handler of their own. The handlers of registration, binding,
// passwords and push registration register their rows from their own files.
#include "TabrinData/MessageHandle/CampusMessageHandle.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

namespace {

using Self = CampusMessageHandle;

// Adds the rows in one call at start-up, before any message can be looked up by its task type. A
// matching row leads either to a method of the dispatcher or to an UpdateResourceHandler made for
// that one message. Methods that need only the argument and the type are named directly; a lambda
// stands where a flag must be fixed or a value handed back to the sender. Lambdas receive the type
// before the argument, while the methods take the argument first, so the two swap places in each
// call.
BASE_REGISTER_AT_START(MessageRoutes::add({
    // the login account
    MessageRoutes::own(kTaskMsgSaveLogin, &Self::handTaskSaveLogin),
    MessageRoutes::own(kTaskMsgSaveOutsideLogin, &Self::handTaskSaveLogin),
    MessageRoutes::own(kTaskMsgReadLastAccount, &Self::handTaskMsgGetAcountFromDB),
    MessageRoutes::own(kTaskMsgReadAccountByMobile, &Self::handTaskMsgGetAcountFromDBByMobileAnd),
    MessageRoutes::own(kTaskMsgAutoLoginOff, &Self::handleTaskMsgUpdateAccount),
    // student profiles
    MessageRoutes::own(kTaskMsgReadStudentAsync, [](Self& self, int type, const base::Value& arg) {
      // With false the value returned here is nil, and the rows reach listeners through the
      // broadcast of this type.
      return self.handTaskMsgGetStudentFromDBById(arg, type, false);
    }),
    MessageRoutes::own(kTaskMsgReadStudent, [](Self& self, int type, const base::Value& arg) {
      // With true the sender gets the rows as the return value; the flag is the only difference
      // from the row above.
      return self.handTaskMsgGetStudentFromDBById(arg, type, true);
    }),
    MessageRoutes::own(kTaskMsgSaveOwnStudentProfile, [](Self& self, int type, const base::Value& arg) {
      self.handTaskMsgSaveStudentProfile(arg, type, true);
      // The save method is void but the row must yield a value, so the sender gets nil and learns
      // of completion from the broadcast.
      return base::Value();
    }),
    MessageRoutes::own(kTaskMsgSaveStudentProfile, [](Self& self, int type, const base::Value& arg) {
      self.handTaskMsgSaveStudentProfile(arg, type, false);
      return base::Value();
    }),
    MessageRoutes::own(kTaskMsgCreateStudent, &Self::handTaskMsgCreateStudent),
    MessageRoutes::own(kTaskMsgUpdateStudent, &Self::handTaskMsgUpdateStudent),
    // the school directory
    MessageRoutes::own(kTaskMsgSaveProvinces, &Self::handTaskMsgTaskMsgSaveProvince),
    MessageRoutes::own(kTaskMsgReadProvinces, &Self::handTaskMsgGetProvinceFromDB),
    MessageRoutes::own(kTaskMsgProvinceOfCity, [](Self& self, int type, const base::Value& arg) {
      // The return matters: the province id is this row's whole answer.
      return self.handTaskMsgSyncGetProvinceByCityfromDB(arg, type);
    }),
    MessageRoutes::own(kTaskMsgSaveCities, &Self::handTaskMsgSaveCity),
    MessageRoutes::own(kTaskMsgReadCities, &Self::handTaskTaskMsgGetCityfromDB),
    MessageRoutes::own(kTaskMsgSaveColleges, &Self::handTaskMsgTaskMsgSaveCollege),
    MessageRoutes::own(kTaskMsgReadCollegesOfProvince, &Self::handTaskTaskMsgGetCollegefromDB),
    MessageRoutes::own(kTaskMsgReadCollegesOfCity, &Self::handTaskMsgGetCollegeByCityIdfromDB),
    MessageRoutes::own(kTaskMsgReadMidCollegesOfCity, &Self::handTaskTaskMsgGetMidCollegefromDB),
    MessageRoutes::own(kTaskMsgReadMidCollegesOfProvince, &Self::handTaskTaskMsgGetMidCollegefromDBViaProvinceId),
    MessageRoutes::own(kTaskMsgReadHighSchoolsOfCity, &Self::handTaskTaskMsgGetHighSchoolfromDB),
    MessageRoutes::own(kTaskMsgReadHighSchoolsOfProvince, &Self::handTaskTaskMsgGetHighSchoolfromDBViaId),
    MessageRoutes::own(kTaskMsgSaveDepartments, &Self::handTaskMsgSaveDepartment),
    MessageRoutes::own(kTaskMsgReadDepartments, &Self::handTaskMsgGetDepartmentfromDB),
    // account writes
    // [request URL, resource]: the binding of an outside account
    MessageRoutes::handler<UpdateResourceHandler>(kTaskMsgUpdateResource, [](int type, const base::Value& arg) {
      // Both elements are read below, so a non-array or a one-element array ends here with no
      // request; elements after the second are ignored.
      if (!arg.isArray() || arg.count() < 2) return;
      auto handler = base::make<UpdateResourceHandler>();
      // The address must be set before the resource is handled. It is the sender's string
      // unchanged, whereas the layout row builds its own with ApiURL::user.
      handler->initWithTableName("", base::Value(), base::Value(), type, arg[0].stringValue());
      handler->handleCommonResource(arg[1], type);
    }),
    // the home components' layout
    MessageRoutes::handler<UpdateResourceHandler>(kTaskMsgUploadComponentUsage, [](int type, const base::Value& arg) {
      // A new handler for each message keeps one request's address and type from overwriting
      // another's.
      auto handler = base::make<UpdateResourceHandler>();
      handler->initWithTableName("", base::Value(), base::Value(), 0, ApiURL::user("/campus/layout"));
      // The whole argument is the resource, with no shape check, since the address is fixed.
      handler->handleCommonResource(arg, type);
    }),
}));

}  // namespace
