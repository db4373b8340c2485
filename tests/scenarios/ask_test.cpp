// How each way to the download manager asks for an address: of the page's own host, of another host of its
// site, of a foreign host, and of its own host without encryption.
#include <array>
#include <ctime>

#include "scenarios/scenario.h"

namespace zab::testbed {
namespace {

constexpr const char* kPage = "https://site.example/dir/page.html";
constexpr const char* kPageAsWritten = "https://me:pw@site.example/dir/page.html#part";
constexpr const char* kFrom = "https://from.example/";  // the referrer of a request that was seen
constexpr std::array kAddresses = {"https://site.example/f.mp4", "https://www.site.example/f.mp4",
                                   "https://foreign.example/f.mp4", "http://site.example/f.mp4"};
const Headers kHeaders = {{"Cookie", "sent=1"}, {"Referer", kFrom}, {"User-Agent", "Agent/1"}};

/// A browser that knows one login, and a page of it that names addresses.
struct Asker : Screen {
    explicit Asker(int version = 52) : Screen({.version = version}) {
        settings.set("Extensions", "zip").set("SpecialKeys\\UseKeyToForce", 1u).set("SpecialKeys\\CtrlF", 1u);
        browser.requests({.url = "https://site.example/login",
                          .headers = {{"Authorization", "Basic dTpw"}, {"User-Agent", "Agent/1"}}});
    }

    // How an address comes up.

    void response(const std::string& url) {
        browser.answers(sends(url), 200, {{"Content-Disposition", "attachment; filename=a.zip"}});
    }
    void request(const std::string& url) {
        const HeldKeys keys({kControl});
        sends(url);
    }
    void policy(const std::string& url) {
        const HeldKeys keys({kControl});
        browser.asksPolicy(kDocument, url, kPageAsWritten, "0");
    }
    void link(const std::string& url) { browser.downloadsLink(url, kPageAsWritten, "page=1"); }
    void all(const std::string& url) { browser.downloadsAll("<a href=" + url + ">", kPageAsWritten, "page=1"); }
    void selection(const std::string& url) { drags(opensSelectedPage(), utf16FromUtf8(url)); }
    void film(const std::string& url) {
        auto& channel = sends(url, kEmbedded, &opensSelectedPage());
        browser.answers(channel, 200, {{"Content-Type", "video/mp4"}, {"Content-Length", "94371840"}});
        browser.finishes(channel);
    }
    void pageSource(const std::string& url) {
        auto& channel = sends(kPage);
        browser.answers(channel, 200, {{"Content-Type", "text/html"}});
        channel.request.page = &opensSelectedPage();  // the load has become a page
        browser.receives(channel, "<video src=" + url + ">");
        browser.finishes(channel);
    }

    // How the user then asks for it.

    void menu() {
        opensMenu(meanwhile([&] { return button(); }));
        EXPECT_TRUE(choosesItem(0));
    }
    void command() { browser.downloadsMedia(std::to_string(documents)); }

    json told() {
        return meanwhile([&] { return manager.received(taken++); });
    }
    Channel& sends(const std::string& url, std::uint32_t flags = kTopLevelLoad, Page* page = nullptr) {
        return browser.requests({.url = url, .headers = kHeaders, .loadFlags = flags, .page = page});
    }
    Page& opensSelectedPage() {
        auto& page = opensPage(++documents, kPageAsWritten);
        browser.selectsTab(utf16FromUtf8(std::to_string(documents)));
        return page;
    }

    std::uint64_t documents = 0;
    std::size_t taken = 0;
};

using Texts = std::array<json, kAddresses.size()>;
const Texts kSent = {"sent=1", "sent=1", "sent=1", "sent=1"};
const Texts kOfJar = {"own=1; site=1; safe=1", "site=1", "foreign=1", "own=1; site=1"};
const Texts kOfExtension = {"page=1", "site=1", "foreign=1", "own=1; site=1"};
const Texts kOfPage = {"own=1; site=1; safe=1; dir=1", "site=1", "foreign=1", "own=1; site=1"};
const Texts kAsSent = {kFrom, kFrom, kFrom, kFrom}, kFromPage = {kPage, kPage, kPage, nullptr};
const Texts kFromReferrer = {kFrom, kFrom, kFrom, nullptr};
const Texts kNone = {}, kOfOrigin = {"u", nullptr, nullptr, nullptr};

TEST(Asking, IsAsTheBrowserWould) {
    const struct {
        const char* caller;
        void (Asker::*comesUp)(const std::string& url);
        void (Asker::*isChosen)();
        const Texts &cookies, &referrers, &users;
    } rows[] = {
        {"a response", &Asker::response, nullptr, kSent, kAsSent, kNone},
        {"a request", &Asker::request, nullptr, kSent, kAsSent, kNone},
        {"the policy", &Asker::policy, nullptr, kOfJar, kFromPage, kOfOrigin},
        {"the link command", &Asker::link, nullptr, kOfExtension, kFromPage, kOfOrigin},
        {"Download All", &Asker::all, nullptr, kOfExtension, kFromPage, kOfOrigin},
        {"selected links", &Asker::selection, &Asker::menu, kOfJar, kFromPage, kOfOrigin},
        {"a media entry", &Asker::film, &Asker::menu, kOfJar, kFromReferrer, kOfOrigin},
        {"an FLV command", &Asker::film, &Asker::command, kOfJar, kFromReferrer, kOfOrigin},
        {"a page's source", &Asker::pageSource, &Asker::command, kOfPage, kFromPage, kOfOrigin},
    };
    Asker asker;
    asker.browser.cookies = {{.name = "own", .value = "1", .host = "site.example"},
                             {.name = "site", .value = "1", .host = ".site.example"},
                             {.name = "safe", .value = "1", .host = "site.example", .secure = true},
                             {.name = "dir", .value = "1", .host = "site.example", .path = "/dir"},
                             {.name = "foreign", .value = "1", .host = "foreign.example"}};
    for (const auto& row : rows)
        for (std::size_t i = 0; i < kAddresses.size(); ++i) {
            (asker.*row.comesUp)(kAddresses[i]);
            if (row.isChosen != nullptr) (asker.*row.isChosen)();
            const json told = asker.told();
            ASSERT_TRUE(told.is_object()) << row.caller << " for " << kAddresses[i];
            EXPECT_EQ(json({told.at("url"), told.at("cookies"), told.at("referrer"), told.at("user"),
                            told.at("extraData").at(0)}),
                      json({kAddresses[i], row.cookies[i], row.referrers[i], row.users[i], "Agent/1"}))
                << row.caller;
            asker.browser.unloads(utf16FromUtf8(std::to_string(asker.documents)));
        }
}

TEST(Asking, TellsCookiesWhereTheyBelong) {
    const auto now = static_cast<std::uint64_t>(std::time(nullptr));
    struct Kept {
        const char *host = "h.example", *path = "/";
        bool secure = false;
        std::uint64_t expires = 0;
    };
    const struct {
        Kept cookie;
        const char* url;
        bool sent;
        const char* why;
        const char* fault = nullptr;
    } rows[] = {
        {{}, "http://H.EXAMPLE:8080", true, "hosts know no letter case, cookies no port; no path is the root"},
        {{}, "http://user:h.example@other.example/", false, "user information is no host"},
        {{}, "http://www.h.example/", false, "a host of its own covers none below it"},
        {{}, "ftp://h.example/", false, "FTP knows no cookies"},
        {{.host = ".h.example"}, "http://a.b.h.example/", true, "below a domain"},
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
        {{.expires = now}, "http://h.example/", false, "expired this second"},
        {{.expires = now + 3600}, "http://h.example/", true, "an hour left"},
        {{}, "http://h.example/", false, "no name", "cookie.3"},
        {{}, "http://h.example/", false, "no value", "cookie.4"},
        {{}, "http://h.example/", false, "no host to compare", "cookie.6"},
        {{}, "http://h.example/", false, "no path to compare", "cookie.7"},
        {{}, "https://h.example/", false, "may be secure", "cookie.8"},
        {{}, "http://h.example/", false, "may be expired", "cookie.9"},
        {{}, "http://h.example/", false, "a list that cannot be read", "enumerator.4"},
        {{}, "http://h.example/", false, "no list", "cookieManager.4"},
        {{}, "http://h.example/", false, "no cookie manager", "service @mozilla.org/cookiemanager;1"},
    };
    for (const int version : {18, 45, 46}) {
        Asker asker(version);
        for (const auto& row : rows) {
            const auto& [host, path, secure, expires] = row.cookie;
            asker.browser.cookies = {{"n", "v", host, path, secure, expires}};
            if (row.fault != nullptr) asker.browser.faults().failAll(row.fault);
            asker.link(row.url);
            asker.browser.faults().none();
            EXPECT_EQ(asker.told().at("cookies"), row.sent ? json("n=v") : json())
                << version << ": " << row.why;
        }
    }
}

TEST(Asking, ForABatchReadsEachCookieOnce) {
    constexpr std::size_t kCookies = 300, kLinks = 200, kHosts = 10;
    Asker asker;
    asker.browser.cookies = {{"all", "1", ".example"}};
    for (std::size_t i = 1; i < kCookies; ++i)
        asker.browser.cookies.push_back(
            {"n", std::to_string(i), "h" + std::to_string(i % (kCookies / 2)) + ".example"});
    std::string markup;
    for (std::size_t i = 0; i < kLinks; ++i)
        markup += "<a href=http://h" + std::to_string(i % kHosts) + ".example/" + std::to_string(i) + ">";
    asker.browser.faults().none();
    asker.browser.downloadsAll(markup, kPageAsWritten, "page=1");
    EXPECT_EQ(asker.manager.count(), kLinks);
    EXPECT_EQ(asker.told().at("cookies"), "all=1; n=150");
    EXPECT_EQ(asker.browser.faults().countOf("cookieManager.4"), 1u);
    EXPECT_EQ(asker.browser.faults().countOf("cookie.6"), kCookies) << "its host";
    EXPECT_EQ(asker.browser.faults().countOf("cookie.4"), 2 * kHosts) << "the value of those that matter";
}

}  // namespace
}  // namespace zab::testbed
