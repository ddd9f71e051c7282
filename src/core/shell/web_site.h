#pragma once

#include <string>
#include <string_view>

namespace odavo {

// The maker's web site and support address are settings of the build
// (ODAVO_WEB_ADDRESS, ODAVO_SUPPORT_MAIL); an environment variable of the
// same name overrides them, also with an empty value, so tests can point the
// program at a local server or at nothing.
std::string MakerWebAddress();     // "https://..." without a trailing "/"; "" when none
std::string SupportMailAddress();  // "" when none

// A page of the web site: the address + `path` ("/Update/"); "" without a
// web address.
std::string WebPageAddress(std::string_view path);

// Web pages the program opens.
inline constexpr std::string_view kUpdatePagePath = "/Update/";
inline constexpr std::string_view kUpdateFilePath = "/Update/lite.ini";
inline constexpr std::string_view kNewsPagePath = "/Nieuws";
inline constexpr std::string_view kRulesPagePath = "/reg";

// The tool tip of a web link that cannot open anything because the build has
// no web address (or a mail link without a support address).
std::string NoWebAddressTip();
std::string NoSupportMailTip();

// The message when the desktop could not open a link (no web browser or
// mail program): it names the address so the user can copy it and open it
// elsewhere. A mailto: link is told as the mail address alone.
std::string LinkNotOpenedMessage(std::string_view link);

// Every byte except the unreserved ones (letters, digits, "-._~") as %XX, so
// a path or text holding "&", "?", "#", "%" or a line end stays one part of
// a link.
std::string PercentEncode(std::string_view text);
std::string PercentDecode(std::string_view text);

// The support mail's subject and body, and the mailto: link that carries
// them with every part percent-encoded. `logFile` is the log's full path.
std::string SupportMailSubject();
std::string SupportMailBody(const std::string& logFile);
// "" without a support address.
std::string SupportMailLink(const std::string& logFile);

}  // namespace odavo
