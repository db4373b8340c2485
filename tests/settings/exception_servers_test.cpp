#include "settings/exception_servers.h"

#include <gtest/gtest.h>

#include "readings.h"

namespace zab {
namespace {

TEST(ExceptionServers, ListAUrlByItsHost) {
    const std::string longHost(255, 'a');
    const zabtest::ReadingOf<bool, std::pair<std::string, std::string>> rows[] = {
        {{"example.com", "http://example.com/a.zip"}, true, "the host, whole"},
        {{"EXAMPLE.com", "http://Example.COM:8080/"}, true, "letter case and port do not matter"},
        {{"example.com", "http://www.example.com/"}, false, "without a star a longer host is another host"},
        {{"*.example.com", "http://www.example.com/"}, true, "a star and a domain"},
        {{"*.example.com", "http://example.com/"}, false, "the dot belongs to the piece"},
        {{"*.example.com", "http://www.example.com.evil.net/"}, true, "a star leaves the end open"},
        {{"down*", "http://www.down.net/"}, false, "the word must begin the host"},
        {{"A*C*E", "http://abcde/"}, true, "pieces in order, in any letter case"},
        {{"a*e*c", "http://abcde/"}, false, "pieces out of order"},
        {{"ab*b", "http://ab/"}, false, "a piece cannot use what the prefix used"},
        {{"*b*b", "http://ab/"}, false, "nor what a piece before it used"},
        {{"*", "http://any/"}, true, "a star alone"},
        {{" x.com\t*.y.com\r z.com\r", "http://z.com/"}, true, "space, tab and CR separate"},
        {{"x.com\nz.com", "http://z.com/"}, false, "a line feed does not"},
        {{"", "http://z.com/"}, false, "an empty list"},
        {{" x.com ", "http://"}, false, "nothing stands around an entry"},
        {{"*", "example.com/x"}, false, "a URL without a colon"},
        {{"*", "x:/"}, false, "no two characters behind the colon"},
        {{"*", "http://"}, true, "an empty host is a host, and a star matches any"},
        {{"user", "http://user:secret@host/"}, true, "the host ends at the next colon, whatever stands there"},
        {{"*", "http://" + longHost + "/"}, true, "255 characters"},
        {{"*", "http://" + longHost + "a/"}, false, "256 characters"},
        {{longHost, "http://" + longHost + "/"}, false, "an entry of 255 characters"},
        {{longHost.substr(1), "http://" + longHost.substr(1) + "/"}, true, "one of 254"},
    };
    const auto listed = [](const auto& given) {
        return CExceptionServersList(given.first).IsListed(given.second);
    };
    zabtest::expectReadings(listed, rows);
}

}  // namespace
}  // namespace zab
