#include "transfer/cookies.h"

#include "transfer/fake_jar.h"

namespace zab {
namespace {

using namespace testing;

constexpr std::uint64_t kNow = 1'700'000'000;

std::string cookiesAtNow(std::string_view url) {
    const auto address = webAddressOf(url);
    return address ? CookieJar().of(*address, kNow) : "";
}

std::string cookiesFrom(FakeJar& jar, std::string_view url) {
    return inBrowserWith(jar, [&] { return cookiesAtNow(url); });
}

std::string cookiesFrom(std::vector<Facts> cookies, std::string_view url) {
    FakeJar jar(std::move(cookies));
    return cookiesFrom(jar, url);
}

TEST(Cookies, GoOnlyToTheAddressesThatTheyBelongTo) {
    const struct {
        Facts cookie;
        const char* url;
        bool sent;
        const char* why;
    } rows[] = {
        {{}, "http://h.example/x", true, "its own host"},
        {{}, "http://H.EXAMPLE:8080", true, "hosts know no letter case, cookies no port; no path is the root"},
        {{}, "http://user:h.example@other.example/", false, "user information is no host"},
        {{}, "http://www.h.example/", false, "a host of its own covers none below it"},
        {{.host = ".h.example"}, "http://www.h.example/", true, "below a domain"},
        {{.host = ".h.example"}, "http://a.b.h.example/", true, "further below a domain"},
        {{.host = ".h.example"}, "http://h.example/", true, "the domain itself"},
        {{.host = ".h.example"}, "http://noth.example/", false, "ends like it, stands beside it"},
        {{.host = ""}, "http://h.example/", false, "no host"},
        {{.path = "/a"}, "http://h.example/a", true, "the path itself"},
        {{.path = "/a"}, "http://h.example/a/b?q=/", true, "a folder above"},
        {{.path = "/a"}, "http://h.example/ab", false, "begins like it, stands beside it"},
        {{.path = "/a/"}, "http://h.example/a/b", true, "a folder with its slash"},
        {{.path = "/a/"}, "http://h.example/a", false, "the folder is below the path"},
        {{.path = "/a"}, "http://h.example/?/a", false, "a query is no path"},
        {{.path = "/A"}, "http://h.example/a", false, "paths know letter case"},
        {{.secure = true}, "https://h.example/", true, "secure to a secure address"},
        {{.secure = true}, "http://h.example/", false, "secure never in the clear"},
        {{.expires = kNow}, "http://h.example/", false, "expired this second"},
        {{.expires = kNow + 1}, "http://h.example/", true, "one second left"},
        {{.identifier = 1}, "http://h.example/", true, "the identifier of 21 to 45"},
        {{.identifier = 2}, "http://h.example/", true, "the identifier of 52 on"},
        {{.unreadable = "name"}, "http://h.example/", false, "no name"},
        {{.unreadable = "value"}, "http://h.example/", false, "no value"},
        {{.unreadable = "host"}, "http://h.example/", false, "no host to compare"},
        {{.unreadable = "path"}, "http://h.example/", false, "no path to compare"},
        {{.unreadable = "secure"}, "https://h.example/", false, "may be secure"},
        {{.unreadable = "expires"}, "http://h.example/", false, "may be expired"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(cookiesFrom({row.cookie}, row.url), row.sent ? "n=v" : "") << row.why;
}

TEST(Cookies, AreJoinedInTheBrowsersOrderAndOneThatIsRefusedLeavesNoTrace) {
    const std::vector<Facts> jar = {{.name = "z", .value = "1; \xC3\xA9"},
                                    {.name = "refused", .host = "x.example"},
                                    {.name = "half", .unreadable = "value"},
                                    {.name = "a", .value = ""},
                                    {.name = "z", .value = "2"}};
    EXPECT_EQ(cookiesFrom(jar, "http://h.example/"), "z=1; \xC3\xA9; a=; z=2");
}

TEST(Cookies, OfAJarThatFailsHalfWayAreThoseBeforeIt) {
    FakeJar jar({{.name = "a"}, {.name = "b"}});
    jar.failsAt = 1;
    EXPECT_EQ(cookiesFrom(jar, "http://h.example/"), "a=v");
}

TEST(Cookies, AreNoneInABrowserThatCannotBeAsked) {
    EXPECT_EQ(cookiesAtNow("http://h.example/"), "") << "no runtime";
    const TextRuntime runtime;
    EXPECT_EQ(cookiesAtNow("http://h.example/"), "") << "no service manager";
    const auto services = makeObject<FakeServices>(nullptr);
    TextRuntime::manager = services.get();
    EXPECT_EQ(cookiesAtNow("http://h.example/"), "") << "no cookie manager";
    FakeJar jar({Facts{}});
    const auto manager = makeObject<FakeCookieManager>(jar);
    const auto full = makeObject<FakeServices>(manager.get());
    TextRuntime::manager = full.get();
    runtimeRecord().NS_CStringContainerInit = nullptr;
    EXPECT_EQ(cookiesAtNow("http://h.example/"), "") << "no string containers";
    TextRuntime::manager = nullptr;
}

}  // namespace
}  // namespace zab
