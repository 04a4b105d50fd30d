// The daemon's side of each request's authorisation, with an authority of the test's own.
#include "HelperActions.h"
#include "HelperConnectionHandler.h"
#include "HelperPrinters.h"

#include <gtest/gtest.h>

using namespace zelvix;
using Method = HelperProtocol::Method;
using Decision = AuthorizationDecision;

namespace {

/// Answers every operation with success and remembers which ones it carried out.
class RecordingService final : public HelperProtocol
{
public:
    // Kept in order and with repeats, so comparing it with a one-element list also proves that the
    // request was not carried out twice.
    QList<Method> carriedOut;

    void purgeMemory(HelperReply reply) override { done(Method::purgeMemory, reply); }
    void reindexVolume(const QString&, HelperReply reply) override { done(Method::reindexVolume, reply); }
    void flushDNSCache(HelperReply reply) override { done(Method::flushDNSCache, reply); }
    // Has a reply type of its own that carries a text instead of success and an error, so it
    // cannot go through done(). The "4" is what the version response is compared with below.
    void helperVersion(HelperVersionReply reply) override
    {
        carriedOut << Method::helperVersion;
        reply(QStringLiteral("4"));
    }
    void quarantineSystemPersistenceFile(const QString&, const QString&, HelperReply reply) override
    {
        done(Method::quarantineSystemPersistenceFile, reply);
    }
    void restoreSystemPersistenceFile(const QString&, const QString&, HelperReply reply) override
    {
        done(Method::restoreSystemPersistenceFile, reply);
    }
    void removeSystemItem(const QString&, HelperReply reply) override { done(Method::removeSystemItem, reply); }
    void setBlockedAddresses(const QString&, HelperReply reply) override
    {
        done(Method::setBlockedAddresses, reply);
    }
    void blockHostName(const QString&, HelperReply reply) override { done(Method::blockHostName, reply); }
    void unblockHostName(const QString&, HelperReply reply) override { done(Method::unblockHostName, reply); }

private:
    // Records first and then replies within the same call, so the outcome is known without waiting
    // for anything.
    void done(Method method, const HelperReply& reply)
    {
        carriedOut << method;
        reply(true, std::nullopt);
    }
};

/// Decides as told and remembers what it was asked.
class ScriptedAuthority final : public HelperAuthority
{
public:
    // One recorded call to check(), with all three arguments, so a test can tell both that the
    // authority was asked and on whose behalf.
    struct Question
    {
        AuthorizationSubject subject;
        QString actionId;
        int callerSocket;
    };
    explicit ScriptedAuthority(Decision decision) : m_decision(decision) {}

    Decision check(const AuthorizationSubject& subject, const QString& actionId, int callerSocket) override
    {
        asked.append({subject, actionId, callerSocket});
        return m_decision;
    }

    QList<Question> asked;

private:
    Decision m_decision;
};

// Both values are arbitrary but fixed: the tests only check that the authority receives exactly
// the subject and socket given to respond().
const AuthorizationSubject caller{4242, 987654, 1000};
constexpr int callerSocket = 17;

// Builds a request with as many arguments as the protocol states for the method, all the same
// path, so that one helper fits every method. The 7 is the request's number, which has to come
// back in each response.
HelperRequest requestFor(Method method)
{
    return {7, method, QStringList(HelperProtocol::argumentCount(method), QStringLiteral("/Library/x"))};
}

} // namespace

// Ties each method to its action id and follows it through respond(): the authority is asked once,
// under that id, and the service then carries out that method and no other.
TEST(HelperAuthorizationTest, EveryChangingRequestIsPutToTheAuthorityUnderItsOwnAction)
{
    const struct
    {
        Method method;
        // Empty for a method that needs no authorisation. The three methods that deal with blocked
        // hosts share one action, so an id does not identify a single method.
        std::optional<QString> action;
    } cases[] = {
        {Method::purgeMemory, QStringLiteral("com.zelvix.helper.purge-memory")},
        {Method::flushDNSCache, QStringLiteral("com.zelvix.helper.flush-dns")},
        {Method::reindexVolume, QStringLiteral("com.zelvix.helper.reindex-volume")},
        {Method::quarantineSystemPersistenceFile, QStringLiteral("com.zelvix.helper.vault-move")},
        {Method::restoreSystemPersistenceFile, QStringLiteral("com.zelvix.helper.vault-restore")},
        {Method::removeSystemItem, QStringLiteral("com.zelvix.helper.remove-item")},
        {Method::setBlockedAddresses, QStringLiteral("com.zelvix.helper.block-hosts")},
        {Method::blockHostName, QStringLiteral("com.zelvix.helper.block-hosts")},
        {Method::unblockHostName, QStringLiteral("com.zelvix.helper.block-hosts")},
        {Method::helperVersion, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(HelperProtocol::selector(c.method).toStdString());
        EXPECT_EQ(HelperActions::forMethod(c.method), c.action);
        RecordingService service;
        ScriptedAuthority authority(Decision::authorized);
        // The last argument is asked whether the caller is still admitted; here it always is, so
        // the outcome depends on the method alone.
        const auto response = HelperConnectionHandler::respond(
            service, authority, caller, requestFor(c.method), callerSocket, [] { return true; });
        ASSERT_TRUE(response.has_value());
        EXPECT_EQ(service.carriedOut, QList<Method>{c.method});
        if (c.action) {
            ASSERT_EQ(authority.asked.size(), 1);
            EXPECT_EQ(authority.asked[0].subject, caller);
            EXPECT_EQ(authority.asked[0].actionId, *c.action);
            EXPECT_EQ(authority.asked[0].callerSocket, callerSocket);
            EXPECT_EQ(*response, HelperResponse::outcome(7, true, std::nullopt));
        } else {
            // The version query changes nothing and is answered without asking.
            EXPECT_TRUE(authority.asked.isEmpty());
            EXPECT_EQ(*response, HelperResponse::versionReply(7, QStringLiteral("4")));
        }
    }
}

// Runs each decision against two methods. The service acts only when the authority agrees and the
// caller is still admitted; in the other cases it must stay untouched, whatever is answered.
TEST(HelperAuthorizationTest, NothingIsCarriedOutWithoutTheAuthoritysYes)
{
    const struct
    {
        const char* what;
        Decision decision;
        // What the admission check returns. It is separate from the decision because the caller
        // can change while the authority is still being asked.
        bool stillAdmitted;
        // An empty response means that nothing is sent back. A refusal and a missing authority are
        // both answered with success false, but with different texts, so the client can tell them
        // apart.
        std::optional<HelperResponse> response;
    } cases[] = {
        {"authorised", Decision::authorized, true, HelperResponse::outcome(7, true, std::nullopt)},
        {"refused or dismissed", Decision::notAuthorized, true,
         HelperResponse::outcome(7, false, HelperConnectionHandler::notAuthorizedText)},
        {"no authority answered", Decision::unavailable, true,
         HelperResponse::outcome(7, false, HelperConnectionHandler::noAuthorityText)},
        // Nobody is left to answer, and nothing is done for a caller that has gone.
        {"the caller went away while waiting", Decision::callerGone, true, std::nullopt},
        {"authorised, but the caller changed meanwhile", Decision::authorized, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (Method method : {Method::purgeMemory, Method::quarantineSystemPersistenceFile}) {
            RecordingService service;
            ScriptedAuthority authority(c.decision);
            const bool admitted = c.stillAdmitted;
            const auto response =
                HelperConnectionHandler::respond(service, authority, caller, requestFor(method), callerSocket,
                                                 [admitted] { return admitted; });
            EXPECT_EQ(response, c.response);
            // Empty is expected unless both conditions hold. In the last row the decision is
            // authorized but the caller is no longer admitted, so the right side is true and
            // nothing may have been carried out.
            EXPECT_EQ(service.carriedOut.isEmpty(), c.decision != Decision::authorized || !c.stillAdmitted);
        }
    }
}

// Sets the order of the checks: whether the system lacks what a method needs is settled before the
// authority is asked, even though this authority would agree to everything.
TEST(HelperAuthorizationTest, ARequestThisSystemHasNoToolForIsAnsweredBeforeAnyPassword)
{
    // Stands in for the system's own answer and reports two methods as lacking. blockHostName is
    // not among them, so the loop also covers a method that passes the check.
    const auto lacking = [](Method method) {
        return method == Method::setBlockedAddresses || method == Method::reindexVolume;
    };
    for (const Method method : {Method::setBlockedAddresses, Method::reindexVolume, Method::blockHostName}) {
        SCOPED_TRACE(HelperProtocol::selector(method).toStdString());
        RecordingService service;
        ScriptedAuthority authority(Decision::authorized);
        // The extra last argument is the predicate for lacking methods; the other tests leave it
        // out and so use its default.
        const auto response = HelperConnectionHandler::respond(service, authority, caller, requestFor(method),
                                                               callerSocket, [] { return true; }, lacking);
        ASSERT_TRUE(response.has_value());
        if (lacking(method)) {
            // Nobody is asked for a password for what cannot be done here.
            EXPECT_TRUE(authority.asked.isEmpty());
            EXPECT_TRUE(service.carriedOut.isEmpty());
            EXPECT_FALSE(response->success);
            // The text is compared in Polish, whatever the interface language: the daemon's answer
            // is this fixed wording.
            EXPECT_EQ(response->text, QStringLiteral("niedostępne w tym systemie"));
        } else {
            // A method that is not lacking takes the usual path: one question to the authority,
            // then one operation carried out.
            EXPECT_EQ(authority.asked.size(), 1);
            EXPECT_EQ(service.carriedOut, QList<Method>{method});
        }
    }
}
