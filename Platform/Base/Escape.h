// Escaping of outside text for the place it goes: URLs (percent-encoding), HTML/XML markup
// (entities) and JavaScript string literals. Every function takes and returns UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// ---- Percent-encoding -----------------------------------------------------------------------

// Escapes every byte except ASCII letters, digits and the bytes in `keep` as "%XX" (upper-case
// hex). The text is taken as UTF-8 bytes.
std::string percentEscape(std::string_view text, std::string_view keep);
// A query key or value: everything but the unreserved set (A-Z a-z 0-9 - . _ ~).
std::string escapeQueryComponent(std::string_view text);
// Form style: a blank becomes "+", the unreserved set is kept, the rest is "%XX".
std::string escapeFormComponent(std::string_view text);
// A path: like a query component, but "/" is kept.
std::string escapePath(std::string_view text);
// Only what is never legal in a URL: blanks, controls, non-ASCII bytes, and
// " % < > [ \ ] ^ ` { | }. Reserved characters (: / ? # [ ] @ ! $ & ' ( ) * + , ; =) stay, so
// an already-built URL keeps its structure. "%" is escaped, so escaping twice double-escapes.
std::string escapeUrlLegal(std::string_view text);

// Decodes "%XX" sequences. A malformed sequence ("%", "%4", "%zz") is kept as it stands.
// The result may hold bytes that are not UTF-8 when the escapes encode such bytes.
std::string unescapePercent(std::string_view text);
// Form style: "+" is a blank, then as unescapePercent.
std::string unescapeForm(std::string_view text);
// Strict: nothing when a sequence is malformed or the decoded bytes are not UTF-8.
std::optional<std::string> unescapePercentStrict(std::string_view text);

// ---- Markup ---------------------------------------------------------------------------------

// & < > " ' as &amp; &lt; &gt; &quot; &#39; (valid in both HTML and XML). What XML cannot
// hold at all (control characters other than tab, line feed and carriage return; U+FFFE and
// U+FFFF) is left out.
std::string escapeHtml(std::string_view text);
// The bytes of a character at `at` that XML cannot hold (as above; no parser takes one, not
// even as a reference), 0 when it may stand. For builders of markup that escape on their own.
std::size_t xmlIllegalLengthAt(std::string_view text, std::size_t at);
// Named entities of the common HTML set (amp lt gt quot apos nbsp copy reg hellip mdash ...)
// and numeric ones (&#39; &#x4E2D;). Unknown or malformed entities are left as they are.
std::string unescapeHtml(std::string_view text);

// ---- Script ---------------------------------------------------------------------------------

// The body of a JavaScript string literal (quotes not added): backslash, both quotes,
// control characters, U+2028 and U+2029 are escaped, and so are < > & (as \u003C ...), so
// the literal cannot close a <script> element. Invalid UTF-8 becomes U+FFFD.
std::string escapeJavaScriptString(std::string_view text);

}  // namespace base
