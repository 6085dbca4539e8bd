#include "TabrinData/Extensions/MiscExtension.h"

#include <mutex>

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/CreditsTitleDAO.h"
#include "TabrinCampusDatabase/DAO/InviteRecoredDAO.h"
#include "TabrinCampusDatabase/DAO/GroupSettingDao.h"
#include "TabrinCampusDatabase/DAO/SchoolDao.h"
#include "TabrinData/DataModel/DMApplePush.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMTelecomInfo.h"
#include "TabrinData/MessageHandle/ResourceHandle/SchoolHandler.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Session/SessionRecordHooks.h"
#include "Toolkit/FullPinyin.h"

namespace {

std::mutex g_pinyinMutex;
std::function<std::string(const std::string&)> g_pinyin = [](const std::string& name) {
  return FullPinyin::stringByMixingWithPinyin(name);
};

// The session sits below the records; it reaches the core's records through these.
SessionRecordHooks sessionRecordHooks() {
  SessionRecordHooks hooks;
  hooks.makeCreditInfo = [] { return std::static_pointer_cast<base::Object>(base::make<DMCreditsInfo>()); };
  hooks.currentCredits = [](const base::Object& info) {
    const auto* credits = dynamic_cast<const DMCreditsInfo*>(&info);
    return credits ? credits->currentCredits() : 0;
  };
  hooks.setCurrentCredits = [](base::Object& info, int value) {
    if (auto* credits = dynamic_cast<DMCreditsInfo*>(&info)) credits->setCurrentCredits(value);
  };
  hooks.isChinaTelecomNumber = [] { return DMTelecomInfo::isChinaTelecomNumber(); };
  hooks.applePushAfterLogin = [](const std::string& userID, const std::string& token) {
    return std::static_pointer_cast<base::Object>(DMApplePush::afterLogin(userID, token));
  };
  return hooks;
}

// The offers' logo column, added to a job table made before offers named their company's logo
// (its rows keep the rest and show the app's picture until their city is fetched again).
void addPartTimeJobLogoColumn(TFDatabase& db) {
  bool table = false;
  if (auto info = db.queryRows("PRAGMA table_info(_parttime_job)").arrayRef()) {
    for (const auto& column : info->items()) {
      table = true;
      if (column["name"].stringValue() == "_parttime_job_company_logo") return;
    }
  }
  if (table) db.executeUpdate("ALTER TABLE _parttime_job ADD COLUMN _parttime_job_company_logo TEXT");
}

const bool kMiscExtensionRegistered = [] {
  TabrinExtension::registerExtension(std::make_shared<MiscExtension>());
  SessionRecordHooks::install(sessionRecordHooks());
  return true;
}();

}  // namespace

const std::vector<std::string>& MiscExtension::coreSchemaStatements() {
  static const std::vector<std::string> statements = {
    "CREATE TABLE IF NOT EXISTS _account(_account_id TEXT PRIMARY KEY, _account_mobile TEXT, _account_loginTime TEXT, _account_isAutoLogin TEXT, _account_password TEXT, _account_city_id TEXT, _account_carrier INTEGER, _account_iswuxi TEXT, _account_zaza_sno TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _task(_task_id TEXT PRIMARY KEY,_task_type INTEGER,_task_status TEXT,_task_table_name TEXT,_task_argument TEXT,_task_userId TEXT,_task_handler TEXT)",
    "CREATE TABLE IF NOT EXISTS _job(_job_id INTEGER PRIMARY KEY AUTOINCREMENT,_job_task_id TEXT,_job_command TEXT,_job_url TEXT,_job_json TEXT,_job_header TEXT,_job_file_path TEXT,_job_isMainJob INTEGER,_job_status INTEGER,_job_waited INTEGER)",
    "CREATE TABLE IF NOT EXISTS _student(_student_user_id TEXT PRIMARY KEY, _student_id TEXT, _student_name TEXT, _student_avatar TEXT, _student_savatar TEXT, _student_update_time TEXT, _student_privilege TEXT, _student_data TEXT, _student_pdata TEXT, _student_fdata TEXT, _student_group_id TEXT, _student_data_type TEXT, _student_school_group_id TEXT, _student_school_short_name TEXT, _student_city_name TEXT, _student_visible TEXT, _student_coverResId TEXT, _student_coverUrl TEXT, _student_school_logo_url TEXT, _student_school_customized_url TEXT, _student_honorary_title TEXT, _student_level TEXT, _student_audio_url TEXT, _student_verifyState TEXT, _student_status TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _province(_province_id TEXT PRIMARY KEY, _province_name TEXT, _province_provinCity TEXT, _province_cityUpdateTime TEXT, _province_collegeUpdateTime TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _college(_college_id TEXT PRIMARY KEY, _college_college_provinceId TEXT, _college_city_id TEXT, _college_type TEXT, _college_group_id TEXT, _college_name TEXT, _college_short_name TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _school(_school_id TEXT PRIMARY KEY, _school_name TEXT, _school_pin_yin TEXT, _school_type TEXT, _school_disabled TEXT)",
    "CREATE TABLE IF NOT EXISTS _city(_city_id TEXT PRIMARY KEY, _city_city_provinceId TEXT, _city_time TEXT, _city_name TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _department(_department_id TEXT PRIMARY KEY, _department_name TEXT, _department_school_id TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _photo_wall(_photo_wall_message TEXT PRIMARY KEY, _photo_wall_publisher TEXT, _photo_wall_sub_uri TEXT, _photo_wall_uri TEXT, _photo_wall_time TEXT, _photo_wall_status INTEGER, _photo_wall_comment_count TEXT, _photo_wall_commendation_count TEXT, _photo_wall_share_count TEXT, _photo_wall_owner TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _space_campus(_space_campus_message TEXT PRIMARY KEY, _space_campus_owner TEXT, _space_campus_content TEXT, _space_campus_time TEXT, _space_campus_update TEXT, _space_campus_comment_count TEXT, _space_campus_commendation_count TEXT, _space_campus_share_count TEXT, _space_campus_attachment TEXT, _space_campus_isShared INTEGER, _space_campus_status INTEGER, _space_campus_depart_name TEXT, _space_campus_school_name TEXT, _space_campus_publisher TEXT, _space_campus_name TEXT, _space_campus_avatar TEXT, _space_campus_messageInfo TEXT, _space_campus_share_message TEXT, _space_campus_share_flage TEXT, _space_campus_special_emo TEXT, _space_campus_extend_info TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _friends(_friends_id TEXT, _friends_avatar TEXT, _friends_friend TEXT, _friends_mobile TEXT, _friends_name TEXT, _friends_update TEXT, _friends_fstate TEXT, _friends_ustate TEXT, _friends_user TEXT, _friends_flag TEXT, _friends_status TEXT, _friends_alias TEXT, _friends_carrier TEXT, _friends_usmsstate TEXT, _friends_fsmsstate TEXT, _friends_verified TEXT, _friends_pinyin TEXT, _friends_pmflag TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT, PRIMARY KEY (_friends_id, _friends_user, _friends_friend))",
    "CREATE TABLE IF NOT EXISTS _relation(_relation_id TEXT PRIMARY KEY, _relation_avatar TEXT, _relation_name TEXT, _relation_update TEXT, _relation_state TEXT, _relation_user_id TEXT, _relation_owner TEXT, _relation_status INTEGER, _relation_count TEXT, _relation_all_credit TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _concerned_school(_concerned_school_user_id TEXT, _concerned_school_group_id TEXT, _concerned_school_school_name TEXT, _concerned_school_student_count INTEGER, _concerned_school_province_name TEXT, _concerned_school_message_count INTEGER, _concerned_school_type INTEGER, _concerned_school_field INTEGER, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT, PRIMARY KEY (_concerned_school_user_id, _concerned_school_group_id, _concerned_school_field))",
    "CREATE TABLE IF NOT EXISTS _activity(_activity_id TEXT PRIMARY KEY, _activity_name TEXT, _activity_address TEXT, _activity_school_group_id TEXT, _activity_group_id TEXT, _activity_description TEXT, _activity_type TEXT, _activity_logo TEXT, _activity_start_time TEXT, _activity_end_time TEXT, _activity_out_time TEXT, _activity_enterprise_id TEXT, _activity_time TEXT, _activity_update_time TEXT, _activity_avatar TEXT, _activity_owner_enterprise_id TEXT, _activity_owner_id TEXT, _activity_owner_name TEXT, _activity_page_logo TEXT, _activity_user_sum TEXT, _activity_telecom_flag TEXT, _activity_enter_flag TEXT, _activity_disabled TEXT, _activity_status TEXT, _activity_attribute TEXT, _activity_template TEXT, _activity_type_name TEXT, _activity_interacting_end TEXT, _activity_home_page TEXT, _activity_state TEXT, _activity_only_school TEXT, _activity_otherInfo TEXT, _activity_parise_flag TEXT, _activity_scope_flag TEXT, _activity_address_flag TEXT, _activity_enroll_flag TEXT, _activity_result_flag TEXT, _activity_voting INTEGER, _activity_ticketcount INTEGER, _activity_play_flag TEXT, _activity_voting_start TEXT, _activity_voting_end TEXT, _activity_community_group_id TEXT, _activity_community_name TEXT, _activity_community_verify TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _activity_type(_activity_type_id TEXT, _activity_type_count TEXT, _activity_type_name TEXT, _activity_type_currentUserId TEXT, _activity_type_group_id TEXT, _activity_type_school_group_id TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT, PRIMARY KEY (_activity_type_id, _activity_type_school_group_id))",
    "CREATE TABLE IF NOT EXISTS _entertainment(_entertainment_id TEXT PRIMARY KEY, _entertainment_cid TEXT, _entertainment_image TEXT, _entertainment_md_h TEXT, _entertainment_md_w TEXT, _entertainment_sm_h TEXT, _entertainment_sm_w TEXT, _entertainment_summary TEXT, _entertainment_time TEXT, _entertainment_title TEXT, _entertainment_show_type TEXT, _entertainment_commendation_count TEXT, _entertainment_comment_count TEXT, _entertainment_share_count TEXT, _entertainment_group_id TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _news_comments(_news_comments_id TEXT PRIMARY KEY, _news_comments_message TEXT, _news_comments_content_message TEXT, _news_comments_avatar TEXT, _news_comments_publisher TEXT, _news_comments_name TEXT, _news_comments_verified TEXT, _news_comments_time TEXT, _news_comments_attachment TEXT, _news_comments_reply_userid TEXT, _news_comments_reply_username TEXT, _news_comments_status INTEGER, _news_comments_special_emo TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _parttime_job(_parttime_job_info_id TEXT PRIMARY KEY, _parttime_job_title TEXT, _parttime_job_city TEXT, _parttime_job_summary TEXT, _parttime_job_addtime TEXT, _parttime_job_company_name TEXT, _parttime_job_company_ins TEXT, _parttime_job_company_type TEXT, _parttime_job_company_size TEXT, _parttime_job_job_name TEXT, _parttime_job_salary TEXT, _parttime_job_education TEXT, _parttime_job_work_exp TEXT, _parttime_job_recruit_count TEXT, _parttime_job_work_place TEXT, _parttime_job_work_time TEXT, _parttime_job_job_des TEXT, _parttime_job_contact TEXT, _parttime_job_contact_number TEXT, _parttime_job_company_address TEXT, _parttime_job_company_introduce TEXT, _parttime_job_pubtime TEXT, _parttime_job_company_logo TEXT)",
    "CREATE TABLE IF NOT EXISTS _activity_join(_activity_join_userId TEXT, _activity_join_activityId TEXT, _activity_join_isJoin TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _group_space(_group_space_message TEXT PRIMARY KEY, _group_space_content_message TEXT, _group_space_avatar TEXT, _group_space_publisher TEXT, _group_space_name TEXT, _group_space_time TEXT, _group_space_attachment TEXT, _group_space_special_emo TEXT, _group_space_status TEXT, _group_space_comment_count TEXT, _group_space_commendation_count TEXT, _group_space_share_count TEXT, _group_space_delete TEXT, _group_space_enterprise_id TEXT, _group_space_message_type TEXT, _group_space_owner TEXT, _group_space_space_type TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _notice(_notice_notice_id TEXT PRIMARY KEY, _notice_user_id TEXT, _notice_name TEXT, _notice_avatar TEXT, _notice_enterprise_id TEXT, _notice_time TEXT, _notice_message TEXT, _notice_type INTEGER, _notice_read INTEGER, _notice_messageid TEXT, _notice_message_obj_type INTEGER, _notice_object_json TEXT, _notice_commendation_count INTEGER, _notice_comment_count INTEGER, _notice_share_count INTEGER, _notice_current_user_id TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _groups(_groups_id TEXT, _groups_enterprise_id TEXT, _groups_attribute TEXT, _groups_description TEXT, _groups_disabled TEXT, _groups_logo TEXT, _groups_name TEXT, _groups_owner_id TEXT, _groups_tags TEXT, _groups_time TEXT, _groups_user_id TEXT, _groups_type TEXT, _groups_userId TEXT, _groups_manager_avatar TEXT, _groups_manager_id TEXT, _groups_manager_name TEXT, _groups_status TEXT, _groups_cover TEXT, _groups_verify TEXT, _groups_signature TEXT, _groups_location TEXT, _groups_member_count TEXT, _groups_community_group_id TEXT, _groups_community_name TEXT, _groups_max_member TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT, PRIMARY KEY (_groups_id, _groups_userId))",
    "CREATE TABLE IF NOT EXISTS _groups_chat(_groups_chat_message TEXT PRIMARY KEY, _groups_chat_text TEXT, _groups_chat_delete TEXT, _groups_chat_owner TEXT, _groups_chat_time TEXT, _groups_chat_attachment TEXT, _groups_chat_avatar TEXT, _groups_chat_publisher TEXT, _groups_chat_name TEXT, _groups_chat_status TEXT, _groups_chat_special_emo TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _groups_announcement(_groups_announcement_message TEXT PRIMARY KEY, _groups_announcement_text TEXT, _groups_announcement_delete TEXT, _groups_announcement_owner TEXT, _groups_announcement_time TEXT, _groups_announcement_attachment TEXT, _groups_announcement_avatar TEXT, _groups_announcement_publisher TEXT, _groups_announcement_name TEXT, _groups_announcement_status TEXT, _groups_announcement_special_emo TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _group_members(_group_members_id TEXT PRIMARY KEY, _group_members_group_id TEXT, _group_members_privilege TEXT, _group_members_avatar TEXT, _group_members_user_id TEXT, _group_members_name TEXT, _group_members_status TEXT, _group_members_school_name TEXT, _group_members_time TEXT, _group_members_update_time TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _friend_news(_friend_news_message TEXT PRIMARY KEY, _friend_news_message_type TEXT, _friend_news_update TEXT, _friend_news_time TEXT, _friend_news_name TEXT, _friend_news_publisher TEXT, _friend_news_avatar TEXT, _friend_news_object_data TEXT, _friend_news_userId TEXT, _friend_news_owner TEXT, _friend_news_comment_count TEXT, _friend_news_commendation_count TEXT, _friend_news_share_count TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _group_notice(_group_notice_id TEXT PRIMARY KEY, _group_notice_user_id TEXT, _group_notice_user_name TEXT, _group_notice_avatar TEXT, _group_notice_time TEXT, _group_notice_message TEXT, _group_notice_type TEXT, _group_notice_read TEXT, _group_notice_logo TEXT, _group_notice_name TEXT, _group_notice_announcement TEXT, _group_notice_old_name TEXT, _group_notice_group_id TEXT, _group_notice_objType TEXT, _group_notice_userID TEXT, _group_notice_object_data TEXT, _group_notice_status TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TRIGGER IF NOT EXISTS tg_group_notice BEFORE DELETE ON _group_notice FOR EACH ROW BEGIN DELETE FROM _group_notice WHERE OLD._group_notice_user_id=_group_notice_user_id AND _group_notice_type = OLD._group_notice_type AND _group_notice_object_data= OLD._group_notice_object_data; END",
    "CREATE TABLE IF NOT EXISTS _groups_count(_groups_count_server TEXT PRIMARY KEY, _groups_count_count INTEGER, _groups_count_userId TEXT, _groups_count_isEnter INTEGER)",
    "CREATE TABLE IF NOT EXISTS _credits_action(_credits_action_id TEXT PRIMARY KEY, _credits_action_add_credit_max TEXT, _credits_action_add_credit_min TEXT, _credits_action_action_type TEXT, _credits_action_decrease_credit_min TEXT, _credits_action_decrease_credit_max TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    CreditsTitleDAO::createTableSQL(),
    InviteRecoredDAO::createTableSQL(),
    "CREATE TABLE IF NOT EXISTS _sms_status(_sms_status_mobile TEXT PRIMARY KEY, _sms_status_user_id TEXT, _sms_status_accept TEXT, _sms_status_time TEXT, _sms_status_current_user_id TEXT, _sms_status_status TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _received_gift(_received_gift_message TEXT PRIMARY KEY, _received_gift_item TEXT, _received_gift_type TEXT, _received_gift_src TEXT, _received_gift_gift_message TEXT, _received_gift_owner TEXT, _received_gift_publisher TEXT, _received_gift_avatar TEXT, _received_gift_name TEXT, _received_gift_gift_name TEXT, _received_gift_time TEXT, _received_gift_attribute TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
    "CREATE TABLE IF NOT EXISTS _pk_area(_pk_area_message TEXT, _pk_area_owner TEXT, _pk_area_name TEXT, _pk_area_avatar TEXT, _pk_area_content TEXT, _pk_area_time TEXT, _pk_area_update TEXT, _pk_area_month TEXT, _pk_area_comment_count TEXT, _pk_area_commendation_count TEXT, _pk_area_share_count TEXT, _pk_area_attachment TEXT, _pk_area_isShared INTEGER, _pk_area_home TEXT, _pk_area_status INTEGER, _pk_area_special_emo TEXT, _pk_area_message_type TEXT, _pk_area_messageInfo TEXT, _pk_area_extend_info TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT, PRIMARY KEY (_pk_area_message, _pk_area_owner))",
    "CREATE TABLE IF NOT EXISTS _break_area(_break_area_message TEXT, _break_area_owner TEXT, _break_area_name TEXT, _break_area_avatar TEXT, _break_area_sex TEXT, _break_area_birthday TEXT, _break_area_constellation TEXT, _break_area_verifyState TEXT, _break_area_content TEXT, _break_area_time TEXT, _break_area_update TEXT, _break_area_month TEXT, _break_area_comment_count TEXT, _break_area_commendation_count TEXT, _break_area_share_count TEXT, _break_area_attachment TEXT, _break_area_isShared INTEGER, _break_area_home TEXT, _break_area_status INTEGER, _break_area_special_emo TEXT, _break_area_message_type TEXT, _break_area_messageInfo TEXT, _break_area_extend_info TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT, PRIMARY KEY (_break_area_message, _break_area_owner))",
    "CREATE TABLE IF NOT EXISTS _rank(_rank_inner_id INTEGER PRIMARY KEY, _rank_id TEXT, _rank_name TEXT, _rank_avatar TEXT, _rank_enterprise_id TEXT, _rank_school_name TEXT, _rank_depart_name TEXT, _rank_praiseNum INTEGER, _rank_boy_count INTEGER, _rank_girl_count INTEGER, _rank_type INTEGER)",
    "CREATE TABLE IF NOT EXISTS _message_rank(_message_rank_type INTEGER, _message_rank_messageId TEXT, _message_rank_score INTEGER, _message_rank_spaceMessage TEXT, _message_rank_updatetime TEXT, PRIMARY KEY (_message_rank_type, _message_rank_messageId))",
    "CREATE TABLE IF NOT EXISTS _channel(_channel_id TEXT, _channel_group_id TEXT, _channel_owner_id TEXT, _channel_owner_name TEXT, _channel_owner_avatar TEXT, _channel_channel_name TEXT, _channel_cover TEXT, _channel_description TEXT, _channel_member_count INTEGER, _channel_popular INTEGER, _channel_channel_url TEXT, _channel_time TEXT, _channel_update_time TEXT, _channel_disabled INTEGER, _channel_hot INTEGER, _channel_hot_schedule_id TEXT, PRIMARY KEY (_channel_id, _channel_hot))",
    "CREATE TABLE IF NOT EXISTS _schedule(_schedule_id TEXT PRIMARY KEY, _schedule_user_id TEXT, _schedule_video_id TEXT, _schedule_start_time TEXT, _schedule_end_time TEXT, _schedule_time TEXT, _schedule_update_time TEXT, _schedule_channel_id TEXT CONSTRAINT fk_channel_id REFERENCES _channel(_channel_id) ON DELETE CASCADE, _schedule_disabled INTEGER )",
    "CREATE TABLE IF NOT EXISTS _video(_video_id TEXT PRIMARY KEY, _video_user_id TEXT, _video_name TEXT, _video_cover TEXT, _video_description TEXT, _video_duration TEXT, _video_file_name TEXT, _video_file_size TEXT, _video_time TEXT, _video_update_time TEXT, _video_checked TEXT, _video_disabled INTEGER, _video_status TEXT )",
    "CREATE TRIGGER IF NOT EXISTS tg_channel BEFORE DELETE ON _channel FOR EACH ROW BEGIN DELETE FROM _schedule WHERE OLD._channel_hot=0 AND _schedule_channel_id = OLD._channel_id; END",
    "CREATE TABLE IF NOT EXISTS _activity_user(_activity_user_id TEXT,_activity_user_name TEXT,_activity_user_avatar TEXT,_activity_user_activity_id TEXT,_activity_user_catagory_id TEXT,_activity_user_type INTEGER, _activity_user_activity_record_id TEXT, _activity_user_vote_count INTEGER, primary key ( _activity_user_id , _activity_user_activity_id , _activity_user_catagory_id , _activity_user_type))",
    "CREATE TABLE IF NOT EXISTS _activity_player(_activity_player_activity_id TEXT,_activity_player_avatar TEXT,_activity_player_depart_name TEXT,_activity_player_record_id TEXT,_activity_player_school_name TEXT,_activity_player_time TEXT,_activity_player_user_id TEXT,_activity_player_user_name TEXT,_activity_player_vote_count INTEGER,_activity_player_pinyin TEXT,_activity_player_disabled TEXT,primary key ( _activity_player_user_id , _activity_player_activity_id))",
    "CREATE TABLE IF NOT EXISTS _syn_server(_syn_server_url TEXT PRIMARY KEY, _syn_server_after TEXT, _syn_server_verify TEXT)",
  };
  return statements;
}

void MiscExtension::updateDBOnLaunching(TFDatabase& db) {
  (void)kMiscExtensionRegistered;
  for (const auto& sql : coreSchemaStatements()) db.executeUpdate(sql);
  // A job table of a file made before offers named their company's logo takes its column.
  addPartTimeJobLogoColumn(db);
  // A goods table of a file made when the goods id alone was its key takes the owner into it.
  CreditsTitleDAO::createTable(db);
  // So does an invitation table made when the mobile alone was its key.
  InviteRecoredDAO::createTable(db);
  // The group-setting table belongs to the group plug-in; until it is loaded the core creates
  // it, so its records can be stored and read.
  GroupSettingDao::createTable(db);
}

bool MiscExtension::autoHttpGetTaskMsg(int type) { return type == kSchoolChangesMessage; }

bool MiscExtension::handleResourceMessage(TFMessage& message) {
  if (message.taskMsg() == kLoadSchoolListMessage) {
    // Imports the bundled school list off the main thread, then asks for the changes.
    base::make<SchoolHandler>()->loadSchoolList();
    message.setReturnResult(base::Value());
    return true;
  }
  if (message.taskMsg() != kReadSchoolsMessage) return false;
  auto dao = std::make_shared<SchoolDao>();
  std::string sql =
      base::format("SELECT * FROM %@ where _school_disabled <> 'true'", dao->tableName());
  dao->searchWithSQL(sql, kReadSchoolsMessage, false);
  message.setReturnResult(base::Value());
  return true;
}

bool MiscExtension::handleOnRootController(const std::shared_ptr<BaseViewController>&, int type,
                                           int result, base::Value arg) {
  if (type != kSchoolChangesMessage) return false;
  if (result != 0) return true;
  base::Value schools = arg.valueForKeyPath("schools.schools");
  if (!schools.isArray() || schools.count() == 0) return true;
  base::Value rows = base::Value::array();
  for (const auto& school : schools.arrayRef()->items()) {
    if (!school.isDictionary()) continue;
    base::Value row = school.copy();
    row.set("_school_pin_yin", base::Value(MiscExtension::mixedPinyin(school["name"].stringValue())));
    rows.append(row);
  }
  auto dao = std::make_shared<SchoolDao>();
  dao->save(rows, kSchoolsSavedMessage, false);
  dao->excute(base::format("delete from %@ where %@ = 'true'", "_school", "_school_disabled"), 0,
              false);
  return true;
}

std::string MiscExtension::mixedPinyin(const std::string& name) {
  std::lock_guard<std::mutex> lock(g_pinyinMutex);
  return g_pinyin ? g_pinyin(name) : std::string();
}

void MiscExtension::setPinyinConverter(std::function<std::string(const std::string&)> converter) {
  std::lock_guard<std::mutex> lock(g_pinyinMutex);
  g_pinyin = std::move(converter);
}
