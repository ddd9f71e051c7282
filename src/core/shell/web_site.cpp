/*
 * Supplies the maker's web and support mail addresses, the tips and messages about links, and
 * percent coding for links. Each address comes from an environment variable when one is set, else
 * from the value built in. MakerWebAddress trims it and drops trailing slashes, and WebPageAddress
 * appends page paths to the result. SupportMailLink joins the support address, subject and body
 * into one mailto: link, each part encoded with PercentEncode. LinkNotOpenedMessage uses
 * PercentDecode to show such a link's address readably.
 */
#include "shell/web_site.h"

#include "foundation/text.h"
#include "foundation/version.h"

#include <cstdlib>

#ifndef ODAVO_WEB_ADDRESS
// An empty built-in value means no web address unless the environment supplies one.
#define ODAVO_WEB_ADDRESS ""
#endif
#ifndef ODAVO_SUPPORT_MAIL
#define ODAVO_SUPPORT_MAIL ""
#endif

namespace odavo {

namespace {

std::string Setting(const char* name, const char* built)
{
    // A set variable wins even when empty, so an empty variable switches the address off.
    if (const char* value = std::getenv(name))
        return value;
    return built;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // -1 marks a character that is no hex digit; PercentDecode then copies the "%" as plain text.
    return -1;
}

}  // namespace

std::string MakerWebAddress()
{
    std::string address = Trimmed(Setting("ODAVO_WEB_ADDRESS", ODAVO_WEB_ADDRESS), kWhiteSpace);
    // Trailing slashes go, so a path starting with "/" can be appended without doubling the slash.
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address;
}

std::string SupportMailAddress()
{
    return Trimmed(Setting("ODAVO_SUPPORT_MAIL", ODAVO_SUPPORT_MAIL), kWhiteSpace);
}

std::string WebPageAddress(std::string_view path)
{
    const std::string address = MakerWebAddress();
    // No address gives "" rather than a bare path.
    if (address.empty())
        return {};
    return address + std::string(path);
}

std::string NoWebAddressTip()
{
    return "Deze versie van Odavo Lite kent geen internetadres van de maker.";
}

std::string NoSupportMailTip()
{
    return "Deze versie van Odavo Lite kent geen e-mailadres voor ondersteuning.";
}

std::string LinkNotOpenedMessage(std::string_view link)
{
    constexpr std::string_view kMailScheme = "mailto:";
    if (link.size() >= kMailScheme.size() && link.substr(0, kMailScheme.size()) == kMailScheme) {
        const std::string_view rest = link.substr(kMailScheme.size());
        // Only the part before "?" is the address; subject and body are left out and percent codes
        // are undone, so "%20" shows as a blank.
        const std::string address = PercentDecode(rest.substr(0, rest.find('?')));
        return "Er kon geen e-mailprogramma worden geopend om een bericht te schrijven aan:\r\n  " + address +
               "\r\n\r\nOplossingen:\r\n-Kopieer het adres en schrijf het bericht in uw eigen "
               "e-mailprogramma of webmail.\r\n-Stel een standaard e-mailprogramma in bij de instellingen "
               "van "
               "uw bureaublad.";
    }
    return "Er kon geen webbrowser worden geopend voor het adres:\r\n  " + std::string(link) +
           "\r\n\r\nOplossingen:\r\n-Kopieer het adres en open het zelf in een webbrowser.\r\n-Installeer "
           "een webbrowser of stel een standaard webbrowser in bij de instellingen van uw bureaublad.";
}

std::string PercentEncode(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Each byte becomes at most three characters, so this one reservation covers the whole output.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Read as unsigned, so a byte above 127 gives its two hex digits; example: byte 0xC3
        // becomes "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string PercentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" is decoded only with two hex digits after it; a "%" at the end, "%4" or "%zz" is
        // copied as it is. Example: "a%41" gives "aA".
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string SupportMailSubject()
{
    return "Odavo Lite XP ondersteuning";
}

std::string SupportMailBody(const std::string& logFile)
{
    return "Voeg eerst het bestand " + Trimmed(logFile, kWhiteSpace) + " toe als bijlage.\r\n" +
           "Omschrijf vervolgens hier het probleem:\r\n\r\n" + "Odavo Lite XP Versie: " + VersionText() + "\r\n";
}

std::string SupportMailLink(const std::string& logFile)
{
    const std::string address = SupportMailAddress();
    if (address.empty())
        return {};
    // The "@" stays as it is: some mail programs do not decode it in the address.
    std::string encodedAddress = PercentEncode(address);
    // A literal "%40" in the address was encoded as "%2540", so only real "@" signs come back
    // here.
    for (std::size_t at = encodedAddress.find("%40"); at != std::string::npos; at = encodedAddress.find("%40", at))
        encodedAddress.replace(at, 3, "@");
    // Subject and body are encoded whole, so the body's line ends become "%0D%0A", and any "&" or
    // "?" in them cannot end their part of the link.
    return "mailto:" + encodedAddress + "?subject=" + PercentEncode(SupportMailSubject()) +
           "&body=" + PercentEncode(SupportMailBody(logFile));
}

}  // namespace odavo
