// Every task message type of the core by name, grouped by the feature that sends or receives
// it; the number beside each name is the one the servers' clients and the plug-ins agree on.
// Code names a type only through these constants; a feature's routes (MessageRoutes) and its
// handlers use the same names. Add a type here, in its feature's group, before using it.
// A name that ends in its number (kTaskMsgCoreList76) is a type the core only passes through
// (a plain GET, a step it ignores) and whose meaning comes with its feature's screens; the
// feature that brings them gives it a name of what it asks for.
#pragma once

// ---- Engine and bus (the web bridge, the web page, guests) ----
inline constexpr int kTaskMsgResendTask = 53;
inline constexpr int kTaskMsgWebPage = 700002;
inline constexpr int kTaskMsgGuestRefused = 700050;
inline constexpr int kTaskMsgWebProxyGet = 700617;
inline constexpr int kTaskMsgWebProxyPost = 700618;
inline constexpr int kTaskMsgWebProxyDelete = 700619;
inline constexpr int kTaskMsgWebProxyPut = 700620;
inline constexpr int kTaskMsgCancelGet = 700570;
inline constexpr int kTaskMsgPostRequest = 700537;
inline constexpr int kTaskMsgSynAfterForURL = 700464;
inline constexpr int kTaskMsgIgnored700470 = 700470;
inline constexpr int kTaskMsgIgnored700579 = 700579;

// ---- Screen framework ----
// To the root: result 0 suspends the floating grab-disciple board, any other result resumes it.
inline constexpr int kTaskMsgGrabBoardEnable = 600010;
// A plain GET of the conquest progress of one master-and-disciple task (argument: the URL).
inline constexpr int kTaskMsgMasterTaskProgress = 600024;

// ---- Start-up and app shell ----
inline constexpr int kTaskMsgRelogin = 700001;
inline constexpr int kTaskMsgStartUpTrace = 700003;
inline constexpr int kTaskMsgEnteredBackground = 700018;  // the in-memory image caches are cleared
inline constexpr int kTaskMsgComponentLayout = 700022;
inline constexpr int kTaskMsgUploadComponentUsage = 700172;
inline constexpr int kTaskMsgCampusActivities = 700248;
inline constexpr int kTaskMsgCreditsActions = 700501;
inline constexpr int kTaskMsgCreditsItems = 700542;
inline constexpr int kTaskMsgAppStoreLookup = 700574;
inline constexpr int kTaskMsgVersionFile = 700575;
inline constexpr int kTaskMsgTakePickedSpecialEmo = 700404;
inline constexpr int kTaskMsgCreditsChanged = 700500;
inline constexpr int kTaskMsgCarrierRecord = 700580;
// The session after a login and its main-page refresh
inline constexpr int kTaskMsgPersonalMessages = 100003;
inline constexpr int kTaskMsgPersonalMessageCount = 100035;
inline constexpr int kTaskMsgReadFriends = 100024;
inline constexpr int kTaskMsgNoticeCount = 700117;
inline constexpr int kTaskMsgRegisterPushToken = 700412;
inline constexpr int kTaskMsgMainPageRefresh = 700410;
inline constexpr int kTaskMsgFriendNewsRefresh = 700411;
inline constexpr int kTaskMsgLoginFollowUpDone = 700285;
inline constexpr int kTaskMsgBindDeviceId = 700627;
inline constexpr int kTaskMsgShareReported = 700623;
inline constexpr int kTaskMsgActivityUserDetail = 2000075;
// Read and told by the home's badges
inline constexpr int kTaskMsgReadPersonalMessageUnread = 100038;
inline constexpr int kTaskMsgSaveRequestedPM = 100009;
inline constexpr int kTaskMsgActivityTemplateAnswer = 2000074;
inline constexpr int kTaskMsgOpenContestHub = 2000033;

// ---- Login, accounts and registration ----
inline constexpr int kTaskMsgLogin = 700000;
inline constexpr int kTaskMsgLoginStep6 = 700006;
inline constexpr int kTaskMsgSmsCode = 700013;
inline constexpr int kTaskMsgPasswordResetCode = 700014;
inline constexpr int kTaskMsgGetValidCodeReBind = 700015;
inline constexpr int kTaskMsgReBindMobile = 700017;
inline constexpr int kTaskMsgPasswordRecoveryClosed = 700021;
inline constexpr int kTaskMsgLoginSucceeded = 700042;     // the login screen's login went through
inline constexpr int kTaskMsgRegister = 700026;
inline constexpr int kTaskMsgRegistrationStep27 = 700027;
inline constexpr int kTaskMsgSmsRegistrationStep = 700028;
inline constexpr int kTaskMsgOwnStudentProfile = 700039;
inline constexpr int kTaskMsgRegisterNewUser = 700047;
inline constexpr int kTaskMsgRealnameVerify = 700101;
inline constexpr int kTaskMsgRegisterWithURL = 700029;

// ---- Login chain of the root screen (overlay, outside accounts, version) ----
inline constexpr int kTaskMsgOutsideProfileWanted = 700008;
inline constexpr int kTaskMsgOutsideLoginDone = 700009;
// The outside-account manager's broadcasts; the result carries the service kind (1, 2, 3).
inline constexpr int kTaskMsgOutsideAuthorized = 700004;
inline constexpr int kTaskMsgOutsideProfile = 700005;
inline constexpr int kTaskMsgOutsideAccountLinked = 700011;
inline constexpr int kTaskMsgCloseLoginFlow = 700019;
inline constexpr int kTaskMsgConfirmSchool = 700049;
inline constexpr int kTaskMsgRealnameLocked = 700051;
inline constexpr int kTaskMsgShowRegistration = 700052;
inline constexpr int kTaskMsgUploadLocation = 700349;
inline constexpr int kTaskMsgNewVersionAnnounced = 700576;
inline constexpr int kTaskMsgCheckVersion = 700577;
inline constexpr int kTaskMsgLevelTitle = 700598;
inline constexpr int kTaskMsgGuidanceResource = 400001;  // the guidance plug-in's download
inline constexpr int kTaskMsgCampusNavigation = 400003;  // a plain GET of the guidance plug-in
inline constexpr int kTaskMsgCampusCardRole = 1800001;   // taken by the campus-card plug-in
// The campus-card extension stores the student number in the account row.
inline constexpr int kTaskMsgZaZaStudentNumber = 1800002;

// ---- Accounts, students and the school directory (the core's own saves and reads) ----
inline constexpr int kTaskMsgSaveLogin = 700002;         // a login reply; also the web page's type
inline constexpr int kTaskMsgSaveOutsideLogin = 700007;  // a linked outside account's login reply
inline constexpr int kTaskMsgReadLastAccount = 700030;
inline constexpr int kTaskMsgReadAccountByMobile = 700031;
inline constexpr int kTaskMsgReadStudentAsync = 700032;
inline constexpr int kTaskMsgReadStudent = 700033;
inline constexpr int kTaskMsgAutoLoginOff = 700034;
inline constexpr int kTaskMsgCreateStudent = 700037;
inline constexpr int kTaskMsgUpdateStudent = 700038;
inline constexpr int kTaskMsgSaveOwnStudentProfile = 700040;
inline constexpr int kTaskMsgOwnProfileSaving = 700041;
inline constexpr int kTaskMsgSaveStudentProfile = 700173;
inline constexpr int kTaskMsgSaveProvinces = 700044;
inline constexpr int kTaskMsgReadProvinces = 700045;
inline constexpr int kTaskMsgProvinceOfCity = 700046;
inline constexpr int kTaskMsgSaveColleges = 700059;
inline constexpr int kTaskMsgReadCollegesOfProvince = 700060;
inline constexpr int kTaskMsgReadCollegesOfCity = 700061;
inline constexpr int kTaskMsgReadMidCollegesOfCity = 700063;
inline constexpr int kTaskMsgReadMidCollegesOfProvince = 700064;
inline constexpr int kTaskMsgReadHighSchoolsOfCity = 700066;
inline constexpr int kTaskMsgReadHighSchoolsOfProvince = 700067;
inline constexpr int kTaskMsgSaveCities = 700069;
inline constexpr int kTaskMsgReadCities = 700070;
inline constexpr int kTaskMsgSaveDepartments = 700072;
inline constexpr int kTaskMsgReadDepartments = 700073;
inline constexpr int kTaskMsgChangePassword = 700604;
inline constexpr int kTaskMsgSaveConcernedSchools = 700519;

// ---- School picker and school list ----
inline constexpr int kTaskMsgProvinces = 700043;
inline constexpr int kTaskMsgCollegesOfCity = 700055;
inline constexpr int kTaskMsgVocationalSchoolsOfCity = 700062;
inline constexpr int kTaskMsgHighSchoolsOfCity = 700065;
inline constexpr int kTaskMsgCities = 700068;
inline constexpr int kTaskMsgDepartments = 700071;
inline constexpr int kTaskMsgLoadSchoolList = 700053;
inline constexpr int kTaskMsgSchoolListImported = 700054;
inline constexpr int kTaskMsgSchoolChanges = 700056;
inline constexpr int kTaskMsgSchoolChangesSaved = 700057;
inline constexpr int kTaskMsgReadSchools = 700058;
inline constexpr int kTaskMsgPickerSchoolChosen = 700088;
inline constexpr int kTaskMsgSchoolSearchChosen = 700089;
inline constexpr int kTaskMsgSchoolRebroadcast = 700096;

// ---- Linked accounts ----
inline constexpr int kTaskMsgOutsideAccountLogin = 700012;
inline constexpr int kTaskMsgSharePostLink = 700629;
inline constexpr int kTaskMsgOutsideAccountFriends = 700636;

// ---- Home shell and home feed ----
inline constexpr int kTaskMsgHomeInfo = 700023;
inline constexpr int kTaskMsgFeedPage = 700078;
inline constexpr int kTaskMsgNewerFeedCount = 700080;
inline constexpr int kTaskMsgNewTopicCount = 700081;
inline constexpr int kTaskMsgFeedFirstPage = 700083;
inline constexpr int kTaskMsgFeedNextPage = 700084;
inline constexpr int kTaskMsgQuickLaunchSchoolInfo = 700179;
// A view (an avatar) asks the home screen to open a student's personal space.
inline constexpr int kTaskMsgOpenPersonalSpace = 700274;
inline constexpr int kTaskMsgDigNews = 700074;                // the direct POST of a news item's dig
inline constexpr int kTaskMsgActivityTypeList = 700190;
inline constexpr int kTaskMsgFriendFresh = 700331;
inline constexpr int kTaskMsgTelecomWifi = 700463;
inline constexpr int kTaskMsgServerSetting = 700628;
inline constexpr int kTaskMsgHomeInfoChanged = 700024;     // the home information was stored anew
inline constexpr int kTaskMsgComponentOrderChanged = 700025;
inline constexpr int kTaskMsgFirstShowPostSeen = 700097;
inline constexpr int kTaskMsgJoinedGroup = 700160;
inline constexpr int kTaskMsgBrowseResource = 700275;      // a preview bar asks to show its resources
inline constexpr int kTaskMsgOpenCampusSpace = 700276;
inline constexpr int kTaskMsgOpenCampusActivities = 700277;
inline constexpr int kTaskMsgShowSharePad = 700279;
inline constexpr int kTaskMsgShowMyCampusMenu = 700281;
inline constexpr int kTaskMsgOpenVisitors = 700283;
inline constexpr int kTaskMsgComponentLaunchAnswer = 700332;
inline constexpr int kTaskMsgOpenWebPage = 700622;
inline constexpr int kTaskMsgTracking = 700634;            // turns the position sharing on or off
inline constexpr int kTaskMsgVideoUploaded = 700635;
// Topics of the home feed: saved or deleted rows, the rows read back, a topic deleted.
inline constexpr int kTaskMsgTopicRowsChanged = 700085;
inline constexpr int kTaskMsgTopicRows = 700086;
inline constexpr int kTaskMsgDeleteTopic = 700087;

// ---- Other core lists ----
inline constexpr int kTaskMsgCoreList76 = 700076;
inline constexpr int kTaskMsgCoreList82 = 700082;
inline constexpr int kTaskMsgCoreList92 = 700092;
inline constexpr int kTaskMsgCoreList98 = 700098;
inline constexpr int kTaskMsgCoreList141 = 700141;
inline constexpr int kTaskMsgCoreList142 = 700142;
inline constexpr int kTaskMsgCoreList357 = 700357;
inline constexpr int kTaskMsgCoreList391 = 700391;
inline constexpr int kTaskMsgCoreList392 = 700392;
inline constexpr int kTaskMsgCoreList433 = 700433;
inline constexpr int kTaskMsgCoreList493 = 700493;
inline constexpr int kTaskMsgCoreList594 = 700594;

// ---- Space pages, space extras and uploads ----
inline constexpr int kTaskMsgUpdateResource = 700010;
inline constexpr int kTaskMsgUploadWallPage = 700099;
inline constexpr int kTaskMsgUploadStudentAudio = 700100;
inline constexpr int kTaskMsgNoticesOlderPage = 700113;
inline constexpr int kTaskMsgRelations = 700286;
inline constexpr int kTaskMsgAdmirerCount = 700287;
inline constexpr int kTaskMsgPhotoWallData = 700350;
inline constexpr int kTaskMsgNearByPeople = 700351;
inline constexpr int kTaskMsgSearchGroupData = 700352;
inline constexpr int kTaskMsgUserPhotoWallPosts = 700475;
inline constexpr int kTaskMsgUserStudentProfile = 700476;
inline constexpr int kTaskMsgStudentRealtimeInfo = 700477;
inline constexpr int kTaskMsgSchoolStatistics = 700479;
inline constexpr int kTaskMsgSpacePage480 = 700480;
inline constexpr int kTaskMsgSpacePage481 = 700481;
inline constexpr int kTaskMsgSpaceExtras522 = 700522;
inline constexpr int kTaskMsgSpaceExtras523 = 700523;
inline constexpr int kTaskMsgSpaceCreation = 700524;
inline constexpr int kTaskMsgSpaceExtras525 = 700525;
inline constexpr int kTaskMsgShareToCampusSpace = 700346;
inline constexpr int kTaskMsgShareToPersonalSpace = 700347;
inline constexpr int kTaskMsgPraisePerson = 700527;
inline constexpr int kTaskMsgPraisePersonReply = 700175;

// ---- Notices ----
inline constexpr int kTaskMsgNoticeList = 700112;
inline constexpr int kTaskMsgMarkNoticesRead = 700114;
inline constexpr int kTaskMsgDeleteNotices = 700115;
inline constexpr int kTaskMsgSaveNotices = 700116;
inline constexpr int kTaskMsgSaveOlderNotices = 700118;
inline constexpr int kTaskMsgReadNotices = 700120;
inline constexpr int kTaskMsgUnreadNoticeCount = 700377;

// ---- Post detail and friend news ----
inline constexpr int kTaskMsgFriendNews324 = 700324;
inline constexpr int kTaskMsgFriendNews325 = 700325;
inline constexpr int kTaskMsgPostDetail = 700336;
inline constexpr int kTaskMsgNewsComments = 700337;
inline constexpr int kTaskMsgOlderNewsComments = 700338;

// ---- Push channel (presence and the pushes it dispatches) ----
inline constexpr int kTaskMsgPresenceChanged = 700181;
inline constexpr int kTaskMsgGroupChatPush = 700182;
inline constexpr int kTaskMsgGroupAnnouncementPush = 700183;
inline constexpr int kTaskMsgSpaceMessagePush = 700552;
inline constexpr int kTaskMsgPersonalMessagePush = 700553;
inline constexpr int kTaskMsgBpPush = 700554;
inline constexpr int kTaskMsgFriendEventPush = 700555;
inline constexpr int kTaskMsgCtPush = 700558;
inline constexpr int kTaskMsgGmPush = 700559;
inline constexpr int kTaskMsgGpPush = 700560;
inline constexpr int kTaskMsgGrPush = 700561;
inline constexpr int kTaskMsgRelationPush = 700562;
inline constexpr int kTaskMsgChatMessagePush = 700563;
inline constexpr int kTaskMsgNoticePush = 700564;
inline constexpr int kTaskMsgUePush = 700567;
// The grab-disciple board: a tap on the board (argument the offer), and the board switched off
// (result 0) or on (any other result) through the root.
inline constexpr int kTaskMsgGrabDiscipleTapped = 600009;
inline constexpr int kTaskMsgOtherPush = 700638;
inline constexpr int kTaskMsgNoticeToRoot = 600011;
inline constexpr int kTaskMsgGroupNoticePushSaved = 700381;
inline constexpr int kTaskMsgPushedGroupLeft = 700148;

// ---- Personal messages, chat, SMS invitations and the address book ----
inline constexpr int kTaskMsgFriends = 700478;
inline constexpr int kTaskMsgGroupChatMessages = 700484;
inline constexpr int kTaskMsgGroupNotices = 700496;
inline constexpr int kTaskMsgChat498 = 700498;
inline constexpr int kTaskMsgFriendsRefresh = 700308;
inline constexpr int kTaskMsgFriendAlias = 700573;
inline constexpr int kTaskMsgFriendsForInvite = 700309;  // the friends an open close-friend invitation screen may offer
inline constexpr int kTaskMsgSmsInviteRequest = 700469;
inline constexpr int kTaskMsgSmsInvite = 700465;
inline constexpr int kTaskMsgSmsMessages = 100014;  // the server's list of messages sent by SMS
inline constexpr int kTaskMsgRemoveSmsStatus = 700307;
inline constexpr int kTaskMsgSmsStatusByMobile = 700467;
inline constexpr int kTaskMsgSmsStatusPush = 700565;
inline constexpr int kTaskMsgSmsStatusPushSaved = 700473;
inline constexpr int kTaskMsgUploadAddressBook = 700474;
inline constexpr int kTaskMsgPush2TalkFriendPicked = 700278;  // the call screen's friend picker chose a UserInfo

// ---- Relations ----
inline constexpr int kTaskMsgRelationsByOwner = 700288;
inline constexpr int kTaskMsgSaveRelations = 700289;
inline constexpr int kTaskMsgSaveMoreRelations = 700290;
inline constexpr int kTaskMsgAddRelationWrite = 700291;
inline constexpr int kTaskMsgAddRelation = 700293;
inline constexpr int kTaskMsgSaveUnlockResult = 700295;
inline constexpr int kTaskMsgUnlockListByState = 700296;
inline constexpr int kTaskMsgRelationsWithState = 700297;
inline constexpr int kTaskMsgRelationByUserId = 700298;

// ---- Friend search ----
inline constexpr int kTaskMsgRecommendFriends = 700299;
inline constexpr int kTaskMsgStudentSearch = 700301;
inline constexpr int kTaskMsgSearchUserByMobile = 700302;
inline constexpr int kTaskMsgFriendSearch303 = 700303;
inline constexpr int kTaskMsgInviteRecords = 700414;
inline constexpr int kTaskMsgInviteMessage = 700419;

// ---- Groups, group pages and organisations ----
inline constexpr int kTaskMsgGroupInformation = 700154;
inline constexpr int kTaskMsgGroupAllDataList = 700156;
inline constexpr int kTaskMsgMyGroups = 700482;
inline constexpr int kTaskMsgMyGroupCount = 700483;
inline constexpr int kTaskMsgGroupPostsNewer = 700485;
inline constexpr int kTaskMsgGroupPostsOlder = 700486;
inline constexpr int kTaskMsgGroupPostsFirstPage = 700487;
inline constexpr int kTaskMsgGroupPostsNextPage = 700488;
inline constexpr int kTaskMsgGroupMembers = 700489;
inline constexpr int kTaskMsgGroupTypeAll = 700490;
inline constexpr int kTaskMsgOrganisationQuota = 700491;
inline constexpr int kTaskMsgGroups492 = 700492;
inline constexpr int kTaskMsgGroupSearchByName = 700494;
inline constexpr int kTaskMsgGroupSearchPage = 700495;
inline constexpr int kTaskMsgGroupMore = 700497;
inline constexpr int kTaskMsgPublishAnnouncement = 700534;
inline constexpr int kTaskMsgSaveAnnouncement = 700132;
inline constexpr int kTaskMsgAnnouncementsChanged = 700133;
// The group plug-in's own types (id 19): plain GETs, local reads and writes, root follow-ups
inline constexpr int kTaskMsgGroupLastAnnouncement = 1900001;
inline constexpr int kTaskMsgGroupRealTimeInfo = 1900002;
inline constexpr int kTaskMsgOrganisationActivities = 1900003;
inline constexpr int kTaskMsgOrganisationActivitiesMore = 1900004;
inline constexpr int kTaskMsgOrganisationActivitiesStored = 1900005;
inline constexpr int kTaskMsgReadOrganisationActivities = 1900006;
inline constexpr int kTaskMsgClearAllNotices = 1900007;
inline constexpr int kTaskMsgClearAllGroupNotices = 1900008;
inline constexpr int kTaskMsgGroupChatSinceExit = 1900009;
inline constexpr int kTaskMsgCreatedGroups = 1900010;
inline constexpr int kTaskMsgCreatedGroupsMore = 1900011;
inline constexpr int kTaskMsgGroupInfoOfNotice = 1900012;
inline constexpr int kTaskMsgReadUserGroups = 1900013;
inline constexpr int kTaskMsgGroupsNearby = 1900014;
inline constexpr int kTaskMsgGroupTags = 1900015;
inline constexpr int kTaskMsgSetGroupLocation = 1900016;
inline constexpr int kTaskMsgGroupsOfTag = 1900017;
inline constexpr int kTaskMsgShieldGroup = 1900018;
inline constexpr int kTaskMsgUnshieldGroup = 1900019;
inline constexpr int kTaskMsgReadEachGroupChatLatest = 1900021;
inline constexpr int kTaskMsgGroupChatLatestOfAll = 1900022;
inline constexpr int kTaskMsgSaveGroupChatLatest = 1900023;
inline constexpr int kTaskMsgReadGroupChatNewest = 1900024;
inline constexpr int kTaskMsgGroupChatLineDeleted = 1900028;

// ---- Activities and their organising ----
inline constexpr int kTaskMsgActivityPage = 700184;
inline constexpr int kTaskMsgActivityPopularityFirst = 700185;
inline constexpr int kTaskMsgActivityPopularityMore = 700186;
inline constexpr int kTaskMsgActivityTimeFirst = 700187;
inline constexpr int kTaskMsgActivityTimeMore = 700188;
inline constexpr int kTaskMsgActivityListFirst = 700193;
inline constexpr int kTaskMsgActivityListMore = 700194;
inline constexpr int kTaskMsgActivityDetail = 700206;
inline constexpr int kTaskMsgActivityResultCategories = 700210;
inline constexpr int kTaskMsgActivityUsers = 700213;
inline constexpr int kTaskMsgActivityBroadcast215 = 700215;
inline constexpr int kTaskMsgUpdateActivityResult = 700219;
inline constexpr int kTaskMsgActivityResultStored = 700220;
inline constexpr int kTaskMsgActivityResultUsers = 700221;
inline constexpr int kTaskMsgActivityPlayers = 700230;
inline constexpr int kTaskMsgActivityPlayersMore = 700231;
inline constexpr int kTaskMsgActivityPostsNewest = 700238;
inline constexpr int kTaskMsgActivityPostsOlder = 700239;
inline constexpr int kTaskMsgActivityRealtimeList = 700240;
inline constexpr int kTaskMsgActivityInformationAnswer = 700245;
inline constexpr int kTaskMsgActivityMemberPosts = 700246;
inline constexpr int kTaskMsgPostWallPage = 700247;
inline constexpr int kTaskMsgActivityFirstPage = 700253;
inline constexpr int kTaskMsgActivitySupportersMore = 700254;
inline constexpr int kTaskMsgActivityRealtimeState = 700264;
inline constexpr int kTaskMsgActivityInformation = 700265;

// ---- Activity web pages ----
inline constexpr int kTaskMsgActivityWebOther = 700259;
inline constexpr int kTaskMsgActivityWebPagePost = 700260;
inline constexpr int kTaskMsgActivityWebResultPage = 700261;
inline constexpr int kTaskMsgEventStationsFirst = 700262;
inline constexpr int kTaskMsgEventStationsMore = 700263;
// The event hub has switched to the station picked from the station list.
inline constexpr int kTaskMsgMajorActivityStationChanged = 700267;
inline constexpr int kTaskMsgMySpaceWord = 700393;
inline constexpr int kTaskMsgCampusBalloon = 700615;
inline constexpr int kTaskMsgCampusBalloonStart = 700613;
inline constexpr int kTaskMsgCampusBalloonEnd = 700614;
inline constexpr int kTaskMsgCommodityBuy = 700616;

// ---- Credits store and gifts ----
inline constexpr int kTaskMsgCreditsInformation = 700499;
inline constexpr int kTaskMsgHonoraryStore502 = 700502;
inline constexpr int kTaskMsgHonoraryStore503 = 700503;
inline constexpr int kTaskMsgHonoraryCanBuy = 700504;
inline constexpr int kTaskMsgTitleStoreNotHave = 700505;
inline constexpr int kTaskMsgItemStoreNotHave = 700506;
inline constexpr int kTaskMsgAllItemStore = 700507;
inline constexpr int kTaskMsgGiftsReceived = 700508;
inline constexpr int kTaskMsgGiftsReceivedMore = 700509;
inline constexpr int kTaskMsgGiftTypes = 700510;
inline constexpr int kTaskMsgGiftStoreFirst = 700511;
inline constexpr int kTaskMsgGiftStoreOfType = 700512;
inline constexpr int kTaskMsgCreditsTitles = 700540;
inline constexpr int kTaskMsgEmoticonGoods = 700541;
inline constexpr int kTaskMsgRiceAndScissors = 700624;
inline constexpr int kTaskMsgSendGiftForCredits = 700606;
inline constexpr int kTaskMsgSendFreeGift = 700607;
inline constexpr int kTaskMsgStoreReceivedGifts = 700420;
inline constexpr int kTaskMsgStoreMoreReceivedGifts = 700421;
inline constexpr int kTaskMsgReceivedGiftsSaved = 700422;
inline constexpr int kTaskMsgReadReceivedGifts = 700423;
inline constexpr int kTaskMsgSendGiftWithCount = 2000065;

// ---- Duels, ball matchmaking, rankings, fun tests, photo contests ----
inline constexpr int kTaskMsgDuelPosts = 700103;
inline constexpr int kTaskMsgDuelFirstPage = 700107;
inline constexpr int kTaskMsgDuelOlderPage = 700108;
inline constexpr int kTaskMsgSaveDuelsRefresh = 700110;
inline constexpr int kTaskMsgSaveDuelsMore = 700111;
inline constexpr int kTaskMsgRanking = 700584;
inline constexpr int kTaskMsgRankingMore = 700585;
inline constexpr int kTaskMsgSaveRankRefresh = 700586;
inline constexpr int kTaskMsgSaveRankMore = 700587;
inline constexpr int kTaskMsgReadRankList = 700588;
inline constexpr int kTaskMsgBallLuckyRange = 700609;  // the range a thrown ball's number is drawn in
inline constexpr int kTaskMsgPhotoWallAll = 700090;
inline constexpr int kTaskMsgPhotoWallSchool = 700091;
inline constexpr int kTaskMsgWeeklyRankAll = 700582;
inline constexpr int kTaskMsgWeeklyRankSchool = 700583;
inline constexpr int kTaskMsgFunTests = 700354;
inline constexpr int kTaskMsgFunTestConclusion = 700355;
inline constexpr int kTaskMsgFunTestsMore = 700356;
inline constexpr int kTaskMsgFunTestAnswered = 700364;  // a test page was answered (broadcast)
inline constexpr int kTaskMsgFunTestComments = 700358;
inline constexpr int kTaskMsgBeautyContest = 700269;
inline constexpr int kTaskMsgPictureFirstPage = 700389;
inline constexpr int kTaskMsgPictureNextPage = 700390;
inline constexpr int kTaskMsgSaveMasterRankRefresh = 700591;
inline constexpr int kTaskMsgSaveMasterRankMore = 700592;

// ---- The ball-toss plug-in (id 16) ----
inline constexpr int kTaskMsgBallArea = 1600001;          // a page of ball posts; the screen's own (plain GET)
inline constexpr int kTaskMsgBreakAreaFirst = 1600002;    // the first page of hand-holding posts (plain GET, stored)
inline constexpr int kTaskMsgBreakAreaMore = 1600003;     // a further page (plain GET, appended)
inline constexpr int kTaskMsgBreakAreaStored = 1600004;   // the hand-holding rows were written
inline constexpr int kTaskMsgReadBreakArea = 1600005;     // all stored hand-holding rows, newest first (sync)
inline constexpr int kTaskMsgBreakInfo = 1600006;         // one hand-holding post's detail (plain GET, stored)
inline constexpr int kTaskMsgBreakInfoStored = 1600007;   // the detail's row was written
inline constexpr int kTaskMsgReadBreakSpace = 1600008;    // [message id, owner id] -> its stored rows (sync)
inline constexpr int kTaskMsgBallPlainGet = 1600009;      // a plain GET nobody sends yet

// ---- Photo wall ----
inline constexpr int kTaskMsgUploadPhoto = 700529;
inline constexpr int kTaskMsgSavePhotoWall = 700174;
inline constexpr int kTaskMsgReadPhotoWall = 700176;
inline constexpr int kTaskMsgPhotoWallChanged = 700374;

// ---- Theater ----
inline constexpr int kTaskMsgUpdateChannel = 700426;
inline constexpr int kTaskMsgChannelUpdated = 700427;
inline constexpr int kTaskMsgHotChannels = 700428;
inline constexpr int kTaskMsgChannels430 = 700430;
inline constexpr int kTaskMsgChannels431 = 700431;
inline constexpr int kTaskMsgMyChannels = 700432;
inline constexpr int kTaskMsgChannelMembers = 700435;
inline constexpr int kTaskMsgSaveHotChannels = 700436;
inline constexpr int kTaskMsgSaveChannels437 = 700437;
inline constexpr int kTaskMsgSaveChannels438 = 700438;
inline constexpr int kTaskMsgReadMyChannels = 700439;
inline constexpr int kTaskMsgSaveHotProgrammes = 700440;
inline constexpr int kTaskMsgSaveMoreHotProgrammes = 700441;
inline constexpr int kTaskMsgSaveSchedule = 700442;
inline constexpr int kTaskMsgReadScheduleAsync = 700443;
inline constexpr int kTaskMsgReadSchedule = 700444;
inline constexpr int kTaskMsgReadAllChannels445 = 700445;
inline constexpr int kTaskMsgReadHotChannels = 700446;
inline constexpr int kTaskMsgReadAllChannels447 = 700447;
inline constexpr int kTaskMsgVideos = 700448;
inline constexpr int kTaskMsgSaveVideos = 700449;
inline constexpr int kTaskMsgReadVideos = 700450;
inline constexpr int kTaskMsgUploadVideo = 700451;
inline constexpr int kTaskMsgVideoStored = 700452;
inline constexpr int kTaskMsgVideoScheduled = 700455;
inline constexpr int kTaskMsgScheduleReply = 700456;
inline constexpr int kTaskMsgScheduleSaved = 700457;
inline constexpr int kTaskMsgChannelSchedule = 700458;
inline constexpr int kTaskMsgJoinChannel = 700459;    // reply to ".../member/add"
inline constexpr int kTaskMsgLeaveChannel = 700460;   // reply to ".../member/delete"
inline constexpr int kTaskMsgVideoTileTapped = 700461;

// ---- News and trending posts ----
inline constexpr int kTaskMsgMainPageFirst = 700079;
inline constexpr int kTaskMsgNewsHead = 700310;
inline constexpr int kTaskMsgNewsChannelsFirst = 700311;
inline constexpr int kTaskMsgNewsChannelsMore = 700312;
inline constexpr int kTaskMsgNewsSchoolsFirst = 700319;
inline constexpr int kTaskMsgNewsSchoolsMore = 700320;
inline constexpr int kTaskMsgNewsSettings = 700334;
inline constexpr int kTaskMsgPraiseNews = 700339;
inline constexpr int kTaskMsgPraiseNewsAgain = 700340;
inline constexpr int kTaskMsgSaveFirstCommentPage = 700341;
inline constexpr int kTaskMsgSaveNextCommentPage = 700342;
inline constexpr int kTaskMsgPublishComment = 700531;
inline constexpr int kTaskMsgCommentsChanged = 700372;
inline constexpr int kTaskMsgShareNewsToPersonalSpace = 700344;
inline constexpr int kTaskMsgShareNewsToCampusSpace = 700345;
inline constexpr int kTaskMsgShareNews348 = 700348;

// ---- Composers ----
// A catch attempt on somebody else's ball post is under way (the post page shows its overlay).
inline constexpr int kTaskMsgBallCatchBegins = 700611;
// A message to a contestant, for the contest plug-in: [post, activity id]; the first for an
// activity of type 207, the second for any other.
inline constexpr int kTaskMsgContestantMessage207 = 2000045;
inline constexpr int kTaskMsgContestantMessage = 2000028;

// ---- Timetable and class ----
inline constexpr int kTaskMsgClassGroupList = 700365;       // the user's groups (plain GET)
inline constexpr int kTaskMsgClassGroupPosts = 700366;
inline constexpr int kTaskMsgClassGroupPostsMore = 700367;
inline constexpr int kTaskMsgClassMembers = 700368;         // a group's members (plain GET)

// The course plug-in's own types (800001-800018).
inline constexpr int kTaskMsgCourseListFirst = 800001;      // URL of an owner's newest page (plain GET)
inline constexpr int kTaskMsgCourseListMore = 800002;       // URL of an older page (plain GET)
inline constexpr int kTaskMsgCourseListStore = 800003;      // a whole first-page reply; replaces the owner's rows
inline constexpr int kTaskMsgCourseListAdd = 800004;        // the courses of an older page
inline constexpr int kTaskMsgCourseReadAll = 800005;        // owner id; synchronous read
inline constexpr int kTaskMsgCourseCreate = 800006;         // a UserCourse; outbox POST
inline constexpr int kTaskMsgCourseChanged = 800007;        // broadcast: a course row was written
inline constexpr int kTaskMsgCoursePhotoList = 800008;      // URL of an owner's course photos (plain GET)
inline constexpr int kTaskMsgCoursePhotoStore = 800009;     // the whole 800008 reply
inline constexpr int kTaskMsgCoursePhotoUpload = 800010;    // a new DMSpace post; outbox
inline constexpr int kTaskMsgCoursePhotoDelete = 800011;    // message id; outbox DELETE
inline constexpr int kTaskMsg_RefreshCoursePhoto = 800012;  // broadcast: course-photo rows changed
inline constexpr int kTaskMsgCoursePhotoRead = 800013;      // owner id; synchronous read
inline constexpr int kTaskMsgCourseDelete = 800014;         // course id; outbox DELETE
inline constexpr int kTaskMsgCourseUpdate = 800015;         // server dictionary with "id"; outbox PUT
inline constexpr int kTaskMsgCourseReadWeek = 800016;       // {"search_currentWeek_key", "search_userID_key"}
inline constexpr int kTaskMsgCourseCopy = 800017;           // a row without "_course_user_id"; outbox POST
inline constexpr int kTaskMsgCourseCopyQueued = 800018;     // broadcast once a copy is queued

// ---- Campus services ----
inline constexpr int kTaskMsgPartTimeJobsFirst = 700513;
inline constexpr int kTaskMsgPartTimeJobsOlder = 700514;
inline constexpr int kTaskMsgPartTimeOffer = 700517;
inline constexpr int kTaskMsgAppMarketUser = 700612;
inline constexpr int kTaskMsgSaveJobList = 700515;
inline constexpr int kTaskMsgSaveJobDetail = 700518;
inline constexpr int kTaskMsgSupport = 700535;

// ---- Core engine and bus additions ----
inline constexpr int kTaskMsgLinkFileToCache = 52;          // a finished file linked into the image cache
inline constexpr int kTaskMsgDeleteConfirmed = 700271;      // the reply of a confirmed delete

// ---- Core: accounts and passwords ----
inline constexpr int kTaskMsgResetPassword = 700016;
inline constexpr int kTaskMsgResetPasswordByMobile = 700035;
inline constexpr int kTaskMsgChangePasswordAtURL = 700036;

// ---- Core: spaces, posts and comments ----
inline constexpr int kTaskMsgPublishTopic = 700095;
inline constexpr int kTaskMsgPersonalPostAtURL = 700102;
inline constexpr int kTaskMsgPersonalPostAtURL266 = 700266;
inline constexpr int kTaskMsgStoreDuelPost = 700104;
inline constexpr int kTaskMsgReadDuelAreas = 700109;
inline constexpr int kTaskMsgSaveCampusPosts = 700121;
inline constexpr int kTaskMsgReadCampusPosts = 700122;
inline constexpr int kTaskMsgSaveOlderCampusPosts = 700124;
inline constexpr int kTaskMsgReadCampusPosts237 = 700237;
inline constexpr int kTaskMsgDeleteCampusPost = 700123;
inline constexpr int kTaskMsgDeleteActivityWallPost = 700205;
inline constexpr int kTaskMsgPublishCampusPost = 700526;
inline constexpr int kTaskMsgPublishActivityWallPost = 700207;
inline constexpr int kTaskMsgCampusPostsStored = 700370;
inline constexpr int kTaskMsgActivityWallStored = 700371;
inline constexpr int kTaskMsgDeletePhoto = 700375;
inline constexpr int kTaskMsgSaveSpaceComments = 700362;
inline constexpr int kTaskMsgSaveMoreSpaceComments = 700363;
inline constexpr int kTaskMsgPublishSpaceComment = 700530;
inline constexpr int kTaskMsgPublishSpaceComment610 = 700610;
inline constexpr int kTaskMsgPublishTestComment = 700359;
inline constexpr int kTaskMsgReadNewsComments = 700343;
inline constexpr int kTaskMsgDeleteNewsComment = 700318;
inline constexpr int kTaskMsgReportPost = 700626;
inline constexpr int kTaskMsgReloadPostComments = 700544;  // screens listing a post's comments read them again
inline constexpr int kTaskMsgDigSpacePost = 700075;         // the dig of a home-page post (direct POST)

// ---- Core: activities ----
inline constexpr int kTaskMsgSaveActivitySummary = 700191;
inline constexpr int kTaskMsgReadActivityKindCounts = 700192;
inline constexpr int kTaskMsgSaveActivitiesOfKind = 700195;
inline constexpr int kTaskMsgSaveMoreActivitiesOfKind = 700196;
inline constexpr int kTaskMsgReadActivitiesOfKind = 700197;
inline constexpr int kTaskMsgSaveActivityRealtime = 700241;
inline constexpr int kTaskMsgSaveActivityWall = 700242;
inline constexpr int kTaskMsgSaveMoreActivityWall = 700243;
inline constexpr int kTaskMsgSaveMajorActivities = 700249;
inline constexpr int kTaskMsgReadMajorActivities = 700250;
inline constexpr int kTaskMsgReadAllMajorActivities = 700251;
inline constexpr int kTaskMsgReadLastActivityOfGroup = 700189;
inline constexpr int kTaskMsgReadActivity = 700244;
inline constexpr int kTaskMsgCreateActivity = 700198;       // kind 2 of the activity handler
inline constexpr int kTaskMsgJoinActivity = 700201;         // kind 0
inline constexpr int kTaskMsgQuitActivity = 700202;         // kind 1
inline constexpr int kTaskMsgActivityStored = 700200;
inline constexpr int kTaskMsgAddActivityPlayers = 700199;
inline constexpr int kTaskMsgDeleteActivity = 700203;
inline constexpr int kTaskMsgActivityDeleted = 700204;
inline constexpr int kTaskMsgPublishResultCategory = 700208;
inline constexpr int kTaskMsgResultCategoryStored = 700209;
inline constexpr int kTaskMsgSaveResultCategories = 700211;
inline constexpr int kTaskMsgReadResultPosts = 700212;
inline constexpr int kTaskMsgSaveActivityUsers = 700216;
inline constexpr int kTaskMsgSaveMoreActivityUsers = 700217;
inline constexpr int kTaskMsgReadActivityUsers = 700218;
inline constexpr int kTaskMsgSaveActivityResultUsers = 700222;
inline constexpr int kTaskMsgReadActivityUsersOfCategory = 700223;
inline constexpr int kTaskMsgUpdateActivityUser = 700224;
inline constexpr int kTaskMsgActivityUsersChanged = 700225;
inline constexpr int kTaskMsgDeleteActivityPlayerRecord = 700226;
inline constexpr int kTaskMsgRemoveActivityUser = 700227;
inline constexpr int kTaskMsgDeleteActivityPlayerRecord228 = 700228;
inline constexpr int kTaskMsgRemoveActivityPlayer = 700229;
inline constexpr int kTaskMsgSaveActivityPlayers = 700232;
inline constexpr int kTaskMsgSaveMoreActivityPlayers = 700233;
inline constexpr int kTaskMsgReadActivityPlayers = 700234;
inline constexpr int kTaskMsgUpdateActivityPlayer = 700235;
inline constexpr int kTaskMsgActivityPlayersChanged = 700236;

// ---- Core: groups, group chat and group notices ----
inline constexpr int kTaskMsgSaveClassGroupPosts = 700125;
inline constexpr int kTaskMsgReadGroupPosts = 700127;
inline constexpr int kTaskMsgReadLatestGroupPost = 700128;
inline constexpr int kTaskMsgSaveGroupChat = 700129;
inline constexpr int kTaskMsgGroupChatStored = 700130;
inline constexpr int kTaskMsgSaveAnnouncements = 700131;
inline constexpr int kTaskMsgReadAnnouncements = 700134;
inline constexpr int kTaskMsgSaveGroupPosts = 700135;
inline constexpr int kTaskMsgSaveMoreGroupPosts = 700136;
inline constexpr int kTaskMsgDeleteGroupPost138 = 700138;
inline constexpr int kTaskMsgDeleteGroupPost = 700369;
inline constexpr int kTaskMsgGroupPostsStored = 700373;
inline constexpr int kTaskMsgGroupPostsRefreshed = 700543;
inline constexpr int kTaskMsgSavePushedGroupChat = 700139;
inline constexpr int kTaskMsgCountPushedGroupChat = 700140;
inline constexpr int kTaskMsgSaveMyGroups = 700143;
inline constexpr int kTaskMsgSaveInvitationAnswer = 700144;
inline constexpr int kTaskMsgReadMyGroups = 700145;
inline constexpr int kTaskMsgReadOrganisationsOfKind = 700146;
inline constexpr int kTaskMsgReadGroup = 700147;
inline constexpr int kTaskMsgReadGroup158 = 700158;
inline constexpr int kTaskMsgReadGroupsOfManager = 700159;
inline constexpr int kTaskMsgReadGroupChat = 700150;
inline constexpr int kTaskMsgReadGroupChat151 = 700151;
inline constexpr int kTaskMsgReadGroupChatPage = 700152;
inline constexpr int kTaskMsgCreateGroup = 700153;
inline constexpr int kTaskMsgReadGroupAsync = 700155;
inline constexpr int kTaskMsgSaveChangedGroup = 700157;
inline constexpr int kTaskMsgSaveGroupMembers = 700163;
inline constexpr int kTaskMsgGroupMembersStored = 700164;
inline constexpr int kTaskMsgReadGroupMembers = 700165;
inline constexpr int kTaskMsgInviteGroupMembers = 700166;
inline constexpr int kTaskMsgGroupDetailsChanged = 700162;
inline constexpr int kTaskMsgSaveGroupCounters = 700168;
inline constexpr int kTaskMsgGroupCountersStored = 700169;
inline constexpr int kTaskMsgReadGroupCounters = 700170;
inline constexpr int kTaskMsgClearGroupCounter = 700171;
inline constexpr int kTaskMsgUnreadGroupNoticeCount = 700378;
inline constexpr int kTaskMsgSaveGroupNotices = 700379;
inline constexpr int kTaskMsgReadGroupNotices = 700380;
inline constexpr int kTaskMsgMarkGroupNoticesRead = 700382;
inline constexpr int kTaskMsgDeleteGroupNotices = 700383;
inline constexpr int kTaskMsgSendGroupChat = 700532;
inline constexpr int kTaskMsgPublishGroupPost = 700533;
inline constexpr int kTaskMsgRequestEnterGroup = 700538;
inline constexpr int kTaskMsgDisbandGroup = 700546;
inline constexpr int kTaskMsgQuitGroup = 700547;
inline constexpr int kTaskMsgRemoveGroupMember = 700548;
inline constexpr int kTaskMsgModifyGroup = 700549;
inline constexpr int kTaskMsgAnswerGroupInvitation = 700550;
inline constexpr int kTaskMsgAnswerJoinRequest = 700551;

// ---- Core: friends, relations, messages, notices and invitations ----
inline constexpr int kTaskMsgSaveFriends = 700177;
inline constexpr int kTaskMsgSaveMoreFriends = 700178;
inline constexpr int kTaskMsgChangeFriendship = 700571;
inline constexpr int kTaskMsgChangeFriendship572 = 700572;
inline constexpr int kTaskMsgDeleteFriend = 700306;
inline constexpr int kTaskMsgCampusFriendSearchPost = 700300;
inline constexpr int kTaskMsgAddRecommendedFriend = 700305;
inline constexpr int kTaskMsgReadFriendOfUser = 700466;
inline constexpr int kTaskMsgChangeSmsStatus = 700471;
inline constexpr int kTaskMsgChangeSmsStatus472 = 700472;
inline constexpr int kTaskMsgDeleteRelation = 700292;
inline constexpr int kTaskMsgRelationDeleted = 700294;
inline constexpr int kTaskMsgSaveFriendNews = 700326;
inline constexpr int kTaskMsgSaveMoreFriendNews = 700327;
inline constexpr int kTaskMsgFriendNewsStored = 700328;
inline constexpr int kTaskMsgReadFriendNews = 700329;
inline constexpr int kTaskMsgLatestFriendNewsTime = 700330;
inline constexpr int kTaskMsgReadAllNotices = 700119;
inline constexpr int kTaskMsgReadInviteRecords = 700415;
inline constexpr int kTaskMsgSaveInviteRecords = 700416;
inline constexpr int kTaskMsgInviteRecordsStored = 700417;
inline constexpr int kTaskMsgNewInviteRecord = 700418;

// ---- Core: credits, titles, gifts ----
inline constexpr int kTaskMsgSaveCreditsRules = 700394;
inline constexpr int kTaskMsgActionCredits = 700395;
inline constexpr int kTaskMsgSaveGoods = 700396;
inline constexpr int kTaskMsgGoodsStored = 700398;
inline constexpr int kTaskMsgSaveGoodsItem = 700409;
inline constexpr int kTaskMsgTitlesOfKind = 700399;
inline constexpr int kTaskMsgTitlesBetween = 700400;
inline constexpr int kTaskMsgTitleCountOfKind = 700401;
inline constexpr int kTaskMsgTitleCountBetween = 700402;
inline constexpr int kTaskMsgAllEmoticons = 700403;
inline constexpr int kTaskMsgRemoveReceivedGift = 700424;
// Credits actions: a screen's CreditsAction run through the outbox.
inline constexpr int kTaskMsgCreditsAction255 = 700255;
inline constexpr int kTaskMsgCreditsAction257 = 700257;
inline constexpr int kTaskMsgCreditsAction258 = 700258;
inline constexpr int kTaskMsgCreditsAction268 = 700268;
inline constexpr int kTaskMsgCreditsAction270 = 700270;
inline constexpr int kTaskMsgCreditsAction282 = 700282;
inline constexpr int kTaskMsgCreditsAction413 = 700413;
inline constexpr int kTaskMsgCreditsAction468 = 700468;
inline constexpr int kTaskMsgCreditsAction581 = 700581;
inline constexpr int kTaskMsgCreditsAction596 = 700596;
inline constexpr int kTaskMsgCreditsAction599 = 700599;
inline constexpr int kTaskMsgCreditsAction601 = 700601;
inline constexpr int kTaskMsgCreditsAction602 = 700602;
inline constexpr int kTaskMsgCreditsAction603 = 700603;

// ---- Core: entertainment news, theater and campus services ----
inline constexpr int kTaskMsgSaveChannelNews = 700313;
inline constexpr int kTaskMsgSaveMoreNews = 700314;
inline constexpr int kTaskMsgReadNewsOfChannel = 700315;
inline constexpr int kTaskMsgSaveHeadlineNews = 700316;
inline constexpr int kTaskMsgReadFirstNews = 700317;
inline constexpr int kTaskMsgSaveGroupNews = 700321;
inline constexpr int kTaskMsgSaveMoreGroupNews = 700322;
inline constexpr int kTaskMsgReadNewsOfGroup = 700323;
inline constexpr int kTaskMsgSaveNews = 700333;
inline constexpr int kTaskMsgNewsAction = 700335;
inline constexpr int kTaskMsgCreateChannel = 700425;
inline constexpr int kTaskMsgDeleteVideo = 700453;
inline constexpr int kTaskMsgDeleteSchedule = 700454;
inline constexpr int kTaskMsgReadJobsOfCity = 700516;
inline constexpr int kTaskMsgReadConcernedSchools = 700520;
inline constexpr int kTaskMsgRemoveConcernedSchool = 700521;

// ---- The root's follow-ups: saves after fetches, local deletes, pushes, outcomes ----
// Saves and counts the root sends on
inline constexpr int kTaskMsgSaveCreditsItems = 700397;
inline constexpr int kTaskMsgSaveMoreClassGroupPosts = 700126;
inline constexpr int kTaskMsgActivityUsersMore = 700214;
inline constexpr int kTaskMsgHotChannelsMore = 700429;
inline constexpr int kTaskMsgRelationUnlock = 700595;
inline constexpr int kTaskMsgPush566 = 700566;
inline constexpr int kTaskMsgSavePushPM = 100015;
inline constexpr int kTaskMsgSaveRecommendedMessage = 100016;
inline constexpr int kTaskMsgPostPutOnHomePageTop = 700600;
inline constexpr int kTaskMsgReadPersonalSpacePost = 200021;
// Deletes confirmed by the server, and the local delete they lead to
inline constexpr int kTaskMsgDelete1900026 = 1900026;
inline constexpr int kTaskMsgDelete1900027 = 1900027;
// A personal-message conversation deleted; the master-disciple plug-in drops its task record
inline constexpr int kTaskMsgConversationDeleted = 100036;
inline constexpr int kTaskMsgDiscipleTaskUserGone = 600022;
// Outcomes whose screen may be gone
inline constexpr int kTaskMsgPostShownInOwnSpace = 200009;
inline constexpr int kTaskMsgHomePageShowPosted = 700093;
inline constexpr int kTaskMsgDuelPosted = 700094;
inline constexpr int kTaskMsgDuelBet = 700105;   // a bet on a duel side (direct POST)
inline constexpr int kTaskMsgDuelVote = 700106;  // a vote for a duel side (direct POST)
inline constexpr int kTaskMsgOpenFestivalItem = 700597;
inline constexpr int kTaskMsgOpenChest = 700605;
inline constexpr int kTaskMsgSendGiftPopup = 700608;
// The root's own broadcasts: the news list, a screen or an activity a page opens, the version
inline constexpr int kTaskMsgOpenCampusNewsList = 700284;
inline constexpr int kTaskMsgPushScreenOnHomePage = 700630;
inline constexpr int kTaskMsgOpenFirstNewsItem = 700625;
inline constexpr int kTaskMsgOpenActivityDetail = 2000076;
inline constexpr int kTaskMsgVersionChecked = 700578;

// ---- The main page's side-menu container ----
inline constexpr int kTaskMsgRevealDragBeganRight = 700272;  // editing screens close their keyboards
inline constexpr int kTaskMsgRevealDragBeganLeft = 700273;
inline constexpr int kTaskMsgRevealOpenedByGesture = 700376;
inline constexpr int kTaskMsgRevealWillOpen = 700384;
inline constexpr int kTaskMsgComponentReplaceAsked = 700385;  // the side menu picks a replacement
inline constexpr int kTaskMsgRevealDidOpen = 700386;
inline constexpr int kTaskMsgRevealOpening = 700387;          // argument: the drag progress
inline constexpr int kTaskMsgRevealSettledAway = 700388;
inline constexpr int kTaskMsgRevealWillClose = 700405;
inline constexpr int kTaskMsgRevealDidClose = 700406;
inline constexpr int kTaskMsgRevealClosing = 700407;          // argument: the drag progress
inline constexpr int kTaskMsgRevealSettledCentre = 700408;

// ---- Status-bar notices (a tap opens what the notice is about) ----
inline constexpr int kTaskMsgShowMainPage = 700280;
inline constexpr int kTaskMsgOpenFriendRequests = 700556;
inline constexpr int kTaskMsgOpenFriendRequestAnswers = 700557;
inline constexpr int kTaskMsgOpenChat = 700568;
inline constexpr int kTaskMsgOpenGroup = 1900020;


// ---- Personal messages and friends (the personal-message plug-in, id 1) ----
// Named above: 100003 kTaskMsgPersonalMessages, 100009 kTaskMsgSaveRequestedPM, 100015
// kTaskMsgSavePushPM, 100016 kTaskMsgSaveRecommendedMessage, 100024 kTaskMsgReadFriends,
// 100035 kTaskMsgPersonalMessageCount, 100036 kTaskMsgConversationDeleted, 100038
// kTaskMsgReadPersonalMessageUnread.
inline constexpr int kTaskMsgSendPM = 100001;
// Plain GETs: the status lists, one conversation's newer and older pages, system messages
inline constexpr int kTaskMsgPMStatusList = 100004;
inline constexpr int kTaskMsgPMStatusListPaged = 100005;
inline constexpr int kTaskMsgPMConversation = 100006;
inline constexpr int kTaskMsgPMConversationBefore = 100007;
inline constexpr int kTaskMsgRecommandPM = 100041;
inline constexpr int kTaskMsgRecommandPMBefore = 100042;
// Saves of the replies (each broadcast under its own type once written)
inline constexpr int kTaskMsgSavePMStatusList = 100010;
inline constexpr int kTaskMsgSavePMStatusListPaged = 100011;
inline constexpr int kTaskMsgSavePMConversation = 100012;
inline constexpr int kTaskMsgSavePMConversationBefore = 100013;
inline constexpr int kTaskMsgSaveRecommandPM = 100044;
// Store reads
inline constexpr int kTaskMsgReadPMList = 100017;
inline constexpr int kTaskMsgReadTmpPMList = 100018;
inline constexpr int kTaskMsgReadLatestTmpPM = 100019;
inline constexpr int kTaskMsgReadUnreadPM = 100020;
inline constexpr int kTaskMsgReadUnreadTmpPM = 100021;
inline constexpr int kTaskMsgReadUnreadTmpPMCount = 100022;
inline constexpr int kTaskMsgReadFriendsNotClose = 100023;
inline constexpr int kTaskMsgReadStrangers = 100025;
inline constexpr int kTaskMsgReadCloseFriends = 100026;
inline constexpr int kTaskMsgReadConversation = 100027;
inline constexpr int kTaskMsgReadStrangeList = 100028;
inline constexpr int kTaskMsgReadSMSRequests = 100030;
inline constexpr int kTaskMsgReadUnreadPMOfOther = 100031;
inline constexpr int kTaskMsgReadRecommandPM = 100043;
inline constexpr int kTaskMsgReadRecommandPMUnread = 100045;
inline constexpr int kTaskMsgReadRecommandPMUnreadCount = 100046;
// Writes and what they broadcast
inline constexpr int kTaskMsgRefreshPM = 100032;
inline constexpr int kTaskMsgDeletePM = 100033;
inline constexpr int kTaskMsgDeletePMQuietly = 100034;
inline constexpr int kTaskMsgConversationDeleteDone = 100037;
inline constexpr int kTaskMsgShieldFriendReply = 100039;
inline constexpr int kTaskMsgUpdateFriendPMFlag = 100040;
inline constexpr int kTaskMsgDeleteRecommandPM = 100047;
inline constexpr int kTaskMsgRecommandPMChanged = 100048;
inline constexpr int kTaskMsgPutRecommandPMAllRead = 100049;
inline constexpr int kTaskMsgSharePostWithFriends = 100050;
inline constexpr int kTaskMsgRecommendAdding = 100051;
inline constexpr int kTaskMsgRecommendIgnoring = 100052;

// ---- Youth-games campaign plug-in (id 5) ----
inline constexpr int kTaskMsgCampaignLatestPage = 500001;
inline constexpr int kTaskMsgCampaignMorePage = 500002;
inline constexpr int kTaskMsgCampaignClaimed500003 = 500003;

// ---- Contest plug-in (id 20) ----
// The contest's own types; 2000028, 2000033, 2000045, 2000065, 2000074, 2000075 and 2000076
// are named above with the screens that send or answer them. Plain GETs of a URL argument:
inline constexpr int kTaskMsgContestPlayerRealtime = 2000001;
inline constexpr int kTaskMsgContestSearch = 2000002;
inline constexpr int kTaskMsgContestSearchMore = 2000003;
inline constexpr int kTaskMsgContestData = 2000004;          // the server picks the zone
inline constexpr int kTaskMsgContestDataMore = 2000005;
inline constexpr int kTaskMsgContestZoneData = 2000006;      // one zone by its activity id
inline constexpr int kTaskMsgContestZoneDataMore = 2000007;
inline constexpr int kTaskMsgContestPhotos = 2000008;        // stored as type 200 rows
inline constexpr int kTaskMsgContestPhotosMore = 2000009;
inline constexpr int kTaskMsgContestSongs = 2000010;         // type 201
inline constexpr int kTaskMsgContestSongsMore = 2000011;
inline constexpr int kTaskMsgContestFanMessages = 2000012;   // type 202
inline constexpr int kTaskMsgContestFanMessagesOlder = 2000013;
inline constexpr int kTaskMsgContestSisterMedia = 2000014;   // types 210 and 212
inline constexpr int kTaskMsgContestSisterMediaOlder = 2000015;
inline constexpr int kTaskMsgContestSisterWorks = 2000018;
inline constexpr int kTaskMsgContestSisterWorksOlder = 2000019;
inline constexpr int kTaskMsgContestSisterFanMessages = 2000024;  // type 204
inline constexpr int kTaskMsgContestSisterFanMessagesOlder = 2000025;
inline constexpr int kTaskMsgContestFans = 2000029;
inline constexpr int kTaskMsgContestFansOlder = 2000030;
inline constexpr int kTaskMsgContestZones = 2000052;
inline constexpr int kTaskMsgContestZonesMore = 2000053;
inline constexpr int kTaskMsgContestNotStartedZones = 2000054;
inline constexpr int kTaskMsgContestNotStartedZonesMore = 2000055;
inline constexpr int kTaskMsgContestProvinceZones = 2000056;
inline constexpr int kTaskMsgContestProvinceZonesMore = 2000057;
inline constexpr int kTaskMsgContestCityZones = 2000058;
inline constexpr int kTaskMsgContestCityZonesMore = 2000059;
inline constexpr int kTaskMsgContestVoteList = 2000060;
inline constexpr int kTaskMsgContestVoteListMore = 2000061;
inline constexpr int kTaskMsgContestPlayerGifts = 2000062;
inline constexpr int kTaskMsgContestPlayerGiftsMore = 2000063;
inline constexpr int kTaskMsgContestGifts = 2000064;         // the zone's two support gifts
inline constexpr int kTaskMsgContestEnrolCheck = 2000066;
inline constexpr int kTaskMsgContestProvinces = 2000067;
inline constexpr int kTaskMsgContestCities = 2000068;
inline constexpr int kTaskMsgContestRanking = 2000069;
inline constexpr int kTaskMsgContestTexts = 2000077;         // canvass, invitation, share texts
// What the database announces when contest rows were stored or removed
inline constexpr int kTaskMsgContestSisterMediaStored = 2000016;
inline constexpr int kTaskMsgContestSisterWorksStored = 2000020;
inline constexpr int kTaskMsgContestSisterFanMessagesStored = 2000026;
inline constexpr int kTaskMsgContestPhotosStored = 2000049;
inline constexpr int kTaskMsgContestSongsStored = 2000050;
inline constexpr int kTaskMsgContestFanMessagesStored = 2000051;
// Reads of the contest table, answered at once
inline constexpr int kTaskMsgReadContestSisterMedia = 2000017;   // [publisher, owner]
inline constexpr int kTaskMsgReadContestSisterWorks = 2000021;   // [publisher, owner]
inline constexpr int kTaskMsgReadContestSisterFanMessages = 2000027;  // owner
inline constexpr int kTaskMsgReadContestPhotos = 2000046;        // player's user id
inline constexpr int kTaskMsgReadContestSongs = 2000047;
inline constexpr int kTaskMsgReadContestFanMessages = 2000048;
// Uploads and the enrolment, through handlers of the sign-up feature
inline constexpr int kTaskMsgUploadContestSisterWork = 2000022;  // [post, activity id]
inline constexpr int kTaskMsgContestEnrol = 2000032;             // the enrolment record
inline constexpr int kTaskMsgUploadContestPhoto = 2000043;       // [post, activity id]
inline constexpr int kTaskMsgUploadContestSong = 2000044;        // [post, activity id]
// Deletes through the outbox: [message id, activity id]
inline constexpr int kTaskMsgDeleteContestSisterWork = 2000023;
inline constexpr int kTaskMsgDeleteContestSong = 2000040;
inline constexpr int kTaskMsgDeleteContestPhoto = 2000041;
inline constexpr int kTaskMsgDeleteContestFanMessage = 2000042;
// Direct POSTs and PUTs
inline constexpr int kTaskMsgContestFollow = 2000034;            // [player's user id, activity id]
inline constexpr int kTaskMsgContestUnfollow = 2000035;
inline constexpr int kTaskMsgContestDeclaration = 2000036;       // URL, PUT
inline constexpr int kTaskMsgContestCanvass = 2000037;           // URL, POST
inline constexpr int kTaskMsgContestPlayCount = 2000038;         // message id
inline constexpr int kTaskMsgContestTitleSong = 2000039;         // message id
inline constexpr int kTaskMsgContestPraiseOutbox = 2000070;      // URL
inline constexpr int kTaskMsgContestPraise = 2000071;            // URL
// Screen-to-screen broadcasts the plug-in leaves alone
inline constexpr int kTaskMsgContestUnused2000031 = 2000031;
inline constexpr int kTaskMsgContestWorkPlaying = 2000072;
inline constexpr int kTaskMsgContestMusicStopped = 2000073;

// ---- Master and disciple (plug-in id 6; 600009–600011, 600022 and 600024 are named above) ----
inline constexpr int kTaskMsgRecommendDisciples = 600001;    // URL: the recommended juniors (plain GET)
inline constexpr int kTaskMsgGrabDisciple = 600002;          // the grab POST, sent to the request engine
inline constexpr int kTaskMsgReadDisciples = 600005;         // sync: conversations of linked disciples
inline constexpr int kTaskMsgReadUndisciples = 600006;       // sync: disciples not yet linked
inline constexpr int kTaskMsgReadFinishedDisciples = 600007; // sync: finished disciples
inline constexpr int kTaskMsgJourneyFirst = 600012;          // URL: a status's first page (plain GET)
inline constexpr int kTaskMsgJourneyCount = 600013;          // URL: the task counts (plain GET)
inline constexpr int kTaskMsgJourneyMore = 600014;           // URL: a status's further page (plain GET)
inline constexpr int kTaskMsgJourneyStored = 600015;         // a first page to store; announced when stored
inline constexpr int kTaskMsgJourneyMessagesStored = 600019; // the partners' latest messages were stored
inline constexpr int kTaskMsgReadJourneyTasks = 600020;      // sync: "0"/"1"/"2" -> DMTaskUserInfo records
inline constexpr int kTaskMsgReadJourneyLatestPM = 600021;   // sync: "0"/"1"/"2" -> each partner's latest DMPM
inline constexpr int kTaskMsgJourneyTaskDeleted = 600023;    // the outbox finished a task delete
inline constexpr int kTaskMsgMasterRank = 700589;            // URL: the master ranks' first page (plain GET)
inline constexpr int kTaskMsgMasterRankMore = 700590;        // URL: a further page (plain GET)

// ---- Cloud storage (plug-in id 3) ----
inline constexpr int kTaskMsgSyncFileList = 300001;          // URL: a page of the cloud listing (plain GET)
inline constexpr int kTaskMsgSyncFileSavePage = 300002;      // a listing page to store (from the root)
inline constexpr int kTaskMsgSyncFilesChanged = 300003;      // a write to "_sync_files" has run
inline constexpr int kTaskMsgReadCloudFiles = 300004;        // sync: [folder id, kind] -> cloud rows
inline constexpr int kTaskMsgReadLocalFiles = 300005;        // sync: [folder id, kind] -> phone rows
inline constexpr int kTaskMsgReadCloudParent = 300006;       // sync: cloud folder id -> its parent id
inline constexpr int kTaskMsgScanLocalFiles = 300008;        // rescan the phone side into the mirror
inline constexpr int kTaskMsgNewLocalFolder = 300010;        // [name, parent id, folder kind]
inline constexpr int kTaskMsgNewCloudFolder = 300011;        // a new cloud folder's row (outbox)
inline constexpr int kTaskMsgDeleteSyncFile = 300012;        // [row, kind]: a tile dropped on the bin
inline constexpr int kTaskMsgDeleteNeedsConfirm = 300013;    // the delete found transfers running
inline constexpr int kTaskMsgDeleteConfirmedSyncFile = 300014; // the user confirmed that delete
inline constexpr int kTaskMsgDownloadSameName = 300015;      // the target folder holds the same name
inline constexpr int kTaskMsgDownloadAnswer = 300016;        // 1 keep both, 2 replace
inline constexpr int kTaskMsgDownloadSyncFile = 300017;      // a download row (outbox)
inline constexpr int kTaskMsgUploadSyncFile = 300018;        // an upload row (outbox)

// Parcel query and common phone numbers (plug-ins 11 and 13).
inline constexpr int kTaskMsgExpressQuery = 1100001;         // plain GET of a parcel query
inline constexpr int kTaskMsgPhoneNumbers = 1300001;         // plain GET: newest page of a category
inline constexpr int kTaskMsgPhoneNumbersBefore = 1300002;   // plain GET: next older page
inline constexpr int kTaskMsgSavePhoneNumbers = 1300003;     // store a newest page (from the root)
inline constexpr int kTaskMsgSavePhoneNumbersBefore = 1300004; // store an older page (from the root)
inline constexpr int kTaskMsgReadPhoneNumbers = 1300005;     // sync: category -> rows by name

// The weather plug-in (id 10).
inline constexpr int kTaskMsgWeatherForecast = 1000001;      // a weather GET; its answer broadcast

// ---- Campus card (plug-in id 18): the college's card service over SOAP ----
inline constexpr int kTaskMsgZaZaQuickPay = 1800003;       // ["22_18", parameters]: quick spending query
inline constexpr int kTaskMsgZaZaReadQuickPay = 1800004;   // read the quick spending rows
inline constexpr int kTaskMsgZaZaRangePay = 1800005;       // ["22_20", parameters]: spending by dates
inline constexpr int kTaskMsgZaZaReadRangePay = 1800006;   // read the date-range spending rows
inline constexpr int kTaskMsgZaZaPayStored = 1800007;      // spending rows were replaced
inline constexpr int kTaskMsgZaZaQuickCheckIn = 1800008;   // ["22_19", parameters]: quick attendance query
inline constexpr int kTaskMsgZaZaRangeCheckIn = 1800009;   // ["22_21", parameters]: attendance by dates
inline constexpr int kTaskMsgZaZaReadQuickCheckIn = 1800010;  // read the quick attendance rows
inline constexpr int kTaskMsgZaZaReadRangeCheckIn = 1800011;  // read the date-range attendance rows
inline constexpr int kTaskMsgZaZaCheckInStored = 1800012;  // attendance rows were replaced

// ---- App market (plug-in id 12) ----
inline constexpr int kTaskMsgAppMarketList = 1200001;        // URL: the app list (plain GET, then the root stores it)
inline constexpr int kTaskMsgAppMarketStored = 1200002;      // the stored app list was replaced
inline constexpr int kTaskMsgAppMarketRead = 1200003;        // market type text -> the listed apps' rows
