// The task messages of personal spaces (the personal-space plug-in owns 200001 to 200055):
// timelines, comments, guest books, summaries and photo-contest entries, and the refresh
// messages their stores broadcast. The two of them that other parts of the app name already keep
// their names from MessageTypes.h.
#pragma once

#include "TabrinFoundation/Global/MessageTypes.h"

// plain GETs of the URL the screen passes
inline constexpr int kSpaceMsgTimelineFirst = 200001;
// The groups sort messages by kind of work, so the numbers do not run on within a group: the next
// GET after 200002 is 200006, because 200003 to 200005 stand under local work. Look through all
// three groups before choosing a number; these are separate constants, so the compiler accepts a
// repeated value.
inline constexpr int kSpaceMsgTimelineOlder = 200002;
inline constexpr int kSpaceMsgPost = 200006;
inline constexpr int kSpaceMsgCredit = 200008;
inline constexpr int kSpaceMsgCommentsFirst = 200013;
inline constexpr int kSpaceMsgCommentsOlder = 200014;
inline constexpr int kSpaceMsgSignaturesFirst = 200022;
inline constexpr int kSpaceMsgSignaturesOlder = 200023;
inline constexpr int kSpaceMsgUnused27 = 200027;
inline constexpr int kSpaceMsgGroupsOfUser = 200028;
inline constexpr int kSpaceMsgUnused29 = 200029;
inline constexpr int kSpaceMsgGuestBookFirst = 200036;
inline constexpr int kSpaceMsgGuestBookMessage = 200037;
inline constexpr int kSpaceMsgGuestBookOlder = 200038;
inline constexpr int kSpaceMsgGuestBookComments = 200041;
inline constexpr int kSpaceMsgGuestBookCommentsOlder = 200042;
inline constexpr int kSpaceMsgSummary = 200047;
inline constexpr int kSpaceMsgVisit = 200051;
inline constexpr int kSpaceMsgEntries = 200052;
inline constexpr int kSpaceMsgEntryInfo = 200055;

// local work
inline constexpr int kSpaceMsgSaveTimelineFirst = 200003;
inline constexpr int kSpaceMsgSaveTimelineOlder = 200004;
inline constexpr int kSpaceMsgSavePost = 200005;
inline constexpr int kSpaceMsgReadPostsOfPublisher = 200007;
// Takes its value from MessageTypes.h, so both names are one message type and share a single row
// in a TypeTable. A change there carries over here by itself, while the number in the trailing
// comment does not; keep the value inside the range below and clear of the other constants.
inline constexpr int kSpaceMsgPublishOwnPost = ::kTaskMsgPostShownInOwnSpace;  // 200009
inline constexpr int kSpaceMsgDeleteOwnPost = 200011;
inline constexpr int kSpaceMsgDeleteCampusPost = 200012;
inline constexpr int kSpaceMsgSaveCommentsFirst = 200015;
inline constexpr int kSpaceMsgSaveCommentsOlder = 200016;
inline constexpr int kSpaceMsgReadCommentRows = 200017;
inline constexpr int kSpaceMsgReadRealtime = 200018;
inline constexpr int kSpaceMsgDeleteComment = 200019;
inline constexpr int kSpaceMsgReadPost = ::kTaskMsgReadPersonalSpacePost;  // 200021
inline constexpr int kSpaceMsgReadSignatures = 200024;
// The distance from a fetch to its save is not fixed: 200013 goes with 200015, but 200022 goes
// with 200025. Use the named constants instead of adding an offset.
inline constexpr int kSpaceMsgSaveSignaturesFirst = 200025;
inline constexpr int kSpaceMsgSaveSignaturesOlder = 200026;
inline constexpr int kSpaceMsgSaveGroupsOfUser = 200030;
inline constexpr int kSpaceMsgReadGroupsOfUser = 200031;
inline constexpr int kSpaceMsgReadOrganisationsOfUser = 200032;
inline constexpr int kSpaceMsgDeleteGuestBookMessage = 200033;
inline constexpr int kSpaceMsgPublishToOtherSpace = 200034;
inline constexpr int kSpaceMsgReadGuestBook = 200040;
inline constexpr int kSpaceMsgReadComments = 200044;
inline constexpr int kSpaceMsgDeleteGuestBookComment = 200045;
inline constexpr int kSpaceMsgReadSummary = 200046;
inline constexpr int kSpaceMsgSaveSummary = 200048;
inline constexpr int kSpaceMsgDropSummary = 200049;
inline constexpr int kSpaceMsgReadEntries = 200053;

// broadcasts of the stores
inline constexpr int kSpaceMsgPostsChanged = 200010;
inline constexpr int kSpaceMsgCommentsChanged = 200020;
inline constexpr int kSpaceMsgGuestBookChanged = 200035;
inline constexpr int kSpaceMsgGuestBookStored = 200039;
inline constexpr int kSpaceMsgGuestBookCommentsStored = 200043;
inline constexpr int kSpaceMsgSummaryDropped = 200050;
inline constexpr int kSpaceMsgEntriesStored = 200054;

// the range the plug-in owns
inline constexpr int kSpaceMsgFirst = 200001;
// Both bounds are inclusive and equal real messages, kSpaceMsgTimelineFirst and
// kSpaceMsgEntryInfo, so a row added under a bound lands on that message. Counting the two aliases
// at 200009 and 200021, the three groups take all 55 numbers (200055 - 200001 + 1); another
// message needs a wider range.
inline constexpr int kSpaceMsgLast = 200055;
