#include "transfer/cookies.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "binding/browser_object.h"
#include "binding/interfaces/cookies.h"
#include "binding/runtime.h"

namespace zab {
namespace {

constexpr std::uint64_t kNow = 1'700'000'000;
constexpr std::uint32_t kDirt =
    0xABCDEF00;  // a browser of one-byte booleans leaves the other bytes as they were

struct Facts {
    std::string name = "n", value = "v", host = "h.example", path = "/";
    bool secure = false;
    std::uint64_t expires = 0;
    std::size_t identifier = 0;        // of nsICookie::kIIDs
    const char* unreadable = nullptr;  // the piece that the browser fails to give
};

/// The string containers of a runtime: the storage holds the address of a string.
struct TextRuntime {
    TextRuntime() {
        auto& record = runtimeRecord();
        record.NS_CStringContainerInit = [](StringContainerStorage* container) -> nsresult {
            at(container) = new std::string;
            ++open;
            return NS_OK;
        };
        record.NS_CStringContainerFinish = [](StringContainerStorage* container) {
            delete at(container);
            --open;
        };
        record.NS_CStringGetData = [](const nsACString* text, const char** data, std::uint32_t*) {
            *data = at(text)->data();
            return static_cast<std::uint32_t>(at(text)->size());
        };
        record.NS_CStringSetData = [](nsACString* text, const char* data, std::uint32_t length) -> nsresult {
            at(text)->assign(data, length);
            return NS_OK;
        };
        record.NS_GetServiceManager = [](nsIServiceManager** out) -> nsresult {
            *out = manager;
            if (manager == nullptr) return NS_ERROR_FAILURE;
            manager->AddRef();
            return NS_OK;
        };
    }
    ~TextRuntime() { runtimeRecord() = XpcomRuntime{}; }

    static std::string*& at(const void* container) {
        return *static_cast<std::string**>(const_cast<void*>(container));
    }
    static inline int open = 0;
    static inline nsIServiceManager* manager = nullptr;
};

class FakeCookie final : public nsICookie {
  public:
    explicit FakeCookie(Facts facts) : facts_(std::move(facts)) {}

    nsresult QueryInterface(const nsIID* iid, void** result) override {
        *result = nullptr;
        if (!(*iid == kIIDs[facts_.identifier])) return NS_ERROR_NO_INTERFACE;
        *result = this;
        AddRef();
        return NS_OK;
    }
    uint32_t AddRef() override { return ++references; }
    uint32_t Release() override { return --references; }
    nsresult GetName(nsACString* text) override { return give("name", text, facts_.name); }
    nsresult GetValue(nsACString* text) override { return give("value", text, facts_.value); }
    nsresult GetIsDomain(uint32_t*) override { return NS_ERROR_NOT_IMPLEMENTED; }
    nsresult GetHost(nsACString* text) override { return give("host", text, facts_.host); }
    nsresult GetPath(nsACString* text) override { return give("path", text, facts_.path); }
    nsresult GetIsSecure(uint32_t* word) override {
        *word = kDirt | (facts_.secure ? 1 : 0);
        return resultOf("secure");
    }
    nsresult GetExpires(uint64_t* seconds) override {
        *seconds = facts_.expires;
        return resultOf("expires");
    }
    nsresult GetStatus(int32_t*) override { return NS_ERROR_NOT_IMPLEMENTED; }
    nsresult GetPolicy(int32_t*) override { return NS_ERROR_NOT_IMPLEMENTED; }

    int references = 0;

  private:
    nsresult resultOf(std::string_view piece) const {
        return facts_.unreadable != nullptr && piece == facts_.unreadable ? NS_ERROR_FAILURE : NS_OK;
    }
    nsresult give(std::string_view piece, nsACString* text, const std::string& value) const {
        TextRuntime::at(text)->assign(value);
        return resultOf(piece);
    }

    Facts facts_;
};

/// Service manager, cookie manager and enumerator in one: what `cookiesOf` walks through.
class FakeJar final : public nsISimpleEnumerator {
  public:
    explicit FakeJar(std::vector<Facts> contents) {
        for (auto& facts : contents) cookies.push_back(std::make_unique<FakeCookie>(std::move(facts)));
    }

    nsresult QueryInterface(const nsIID*, void**) override { return NS_ERROR_NO_INTERFACE; }
    uint32_t AddRef() override { return ++references; }
    uint32_t Release() override { return --references; }
    nsresult HasMoreElements(uint32_t* result) override {
        *result = kDirt | (next < cookies.size() ? 1 : 0);
        return NS_OK;
    }
    nsresult GetNext(nsISupports** result) override {
        if (next == failsAt) return NS_ERROR_FAILURE;
        *result = cookies[next++].get();
        (*result)->AddRef();
        return NS_OK;
    }

    std::vector<std::unique_ptr<FakeCookie>> cookies;
    std::size_t next = 0;
    std::size_t failsAt = SIZE_MAX;
    int references = 0;
};

class FakeCookieManager final : public BrowserObject<FakeCookieManager, nsICookieManager> {
  public:
    explicit FakeCookieManager(FakeJar& jar) : jar_(jar) {}
    nsresult RemoveAll() override { return NS_ERROR_NOT_IMPLEMENTED; }
    nsresult GetEnumerator(nsISimpleEnumerator** result) override {
        jar_.AddRef();
        *result = &jar_;
        return NS_OK;
    }

  private:
    FakeJar& jar_;
};

class FakeServices final : public BrowserObject<FakeServices, nsIServiceManager> {
  public:
    explicit FakeServices(nsICookieManager* cookies) : cookies_(cookies) {}
    nsresult GetService(const nsIID*, const nsIID*, void**) override { return NS_ERROR_NOT_IMPLEMENTED; }
    nsresult GetServiceByContractID(const char* contract, const nsIID* iid, void** result) override {
        EXPECT_STREQ(contract, "@mozilla.org/cookiemanager;1");
        return cookies_ == nullptr ? NS_ERROR_NOT_AVAILABLE : cookies_->QueryInterface(iid, result);
    }
    nsresult IsServiceInstantiated(const nsIID*, const nsIID*, uint32_t*) override { return NS_ERROR_FAILURE; }
    nsresult IsServiceInstantiatedByContractID(const char*, const nsIID*, uint32_t*) override {
        return NS_ERROR_FAILURE;
    }

  private:
    nsICookieManager* cookies_;
};

/// The cookies of `url` in a browser with this jar; afterwards everything has been given back.
std::string cookiesFrom(FakeJar& jar, std::string_view url) {
    const TextRuntime runtime;
    const auto manager = makeObject<FakeCookieManager>(jar);
    const auto services = makeObject<FakeServices>(manager.get());
    TextRuntime::manager = services.get();
    auto result = cookiesOf(url, kNow);
    TextRuntime::manager = nullptr;
    EXPECT_EQ(TextRuntime::open, 0);
    EXPECT_EQ(jar.references, 0);
    for (const auto& cookie : jar.cookies) EXPECT_EQ(cookie->references, 0);
    return result;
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
        {{}, "h.example/", false, "no absolute address"},
        {{}, "http://h.example:99999/", false, "no address"},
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
    EXPECT_EQ(cookiesOf("http://h.example/", kNow), "") << "no runtime";
    const TextRuntime runtime;
    EXPECT_EQ(cookiesOf("http://h.example/", kNow), "") << "no service manager";
    const auto services = makeObject<FakeServices>(nullptr);
    TextRuntime::manager = services.get();
    EXPECT_EQ(cookiesOf("http://h.example/", kNow), "") << "no cookie manager";
    FakeJar jar({Facts{}});
    const auto manager = makeObject<FakeCookieManager>(jar);
    const auto full = makeObject<FakeServices>(manager.get());
    TextRuntime::manager = full.get();
    runtimeRecord().NS_CStringContainerInit = nullptr;
    EXPECT_EQ(cookiesOf("http://h.example/", kNow), "") << "no string containers";
    TextRuntime::manager = nullptr;
}

}  // namespace
}  // namespace zab
