// The exception types and the singleton template.
#include "ExpectError.h"
#include "Singleton.h"

#include <gtest/gtest.h>

namespace
{

// Raised by each completed construction and lowered by each destruction, so the tests can tell
// whether a refused call built or tore down an object behind the error.
int GLiveServices = 0;

class TSampleService : public TSingleton<TSampleService>
{
public:
    // The expected error texts contain this name, as in "use TSampleService.CreateSingleton".
    static constexpr const char *ClassName = "TSampleService";
    TSampleService() { ++GLiveServices; }
    ~TSampleService() { --GLiveServices; }
    int Value = 42;
};

// A service whose own construction fails must leave no half-made instance.
class TFailingService : public TSingleton<TFailingService>
{
public:
    static constexpr const char *ClassName = "TFailingService";
    TFailingService() { throw ETraxoError(QStringLiteral("cannot start")); }
};

class SingletonTest : public ::testing::Test
{
protected:
    // The instance is shared by the whole process, so one left behind would make the next test's
    // CreateSingleton fail. Destroying is harmless when a test has already done it or made none.
    void TearDown() override { TSampleService::DestroySingleton(); }
};

} // namespace

TEST(Exceptions, AssertionCarriesTheSourceLocation)
{
    // The assertion must stay exactly two lines below this one, because it records its own line
    // number; a line put between them makes the comparison fail.
    const int line = __LINE__ + 2;
    try {
        TRAXO_ASSERT(1 + 1 == 3, QStringLiteral("Unit.Routine : Nothing to run."));
        FAIL() << "no assertion raised";
    } catch (const EAssertionFailed &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unit.Routine : Nothing to run."));
        EXPECT_TRUE(error.sourceFile().endsWith(QStringLiteral("CoreTypesTest.cpp")))
            << error.sourceFile().toStdString();
        EXPECT_EQ(error.sourceLine(), line);
        EXPECT_EQ(
            error.messageWithLocation(),
            QStringLiteral("Unit.Routine : Nothing to run. (%1, line %2)").arg(error.sourceFile()).arg(line));
        EXPECT_STREQ(error.what(), "Unit.Routine : Nothing to run.");
    }
    EXPECT_NO_THROW(TRAXO_ASSERT(true, QStringLiteral("never")));
}

TEST(Exceptions, InternalErrorInOutErrorAndAbort)
{
    EXPECT_TRUE(ThrowsWithMessage<EInternalError>(
        [] { RaiseInternalError(QStringLiteral("{5E2D1C9A-0B7F-4C33-9E41-6A1F0D2B8C77}")); },
        QStringLiteral("Internal error {5E2D1C9A-0B7F-4C33-9E41-6A1F0D2B8C77}")));

    const EInOutError io(QStringLiteral("Cannot write"), SystemErrorText(ENOSPC), ENOSPC);
    EXPECT_EQ(io.errorCode(), ENOSPC);
    EXPECT_FALSE(io.systemText().isEmpty());
    // Different codes must give different texts; a single fallback text for both would fail here.
    EXPECT_NE(SystemErrorText(ENOENT), SystemErrorText(EACCES));

    // The top level tells a silent abort apart from errors to show.
    try {
        // Thrown as EAbort but caught as its base class, so the dynamic_cast is what shows which
        // of the two it was.
        throw EAbort();
    } catch (const ETraxoError &error) {
        EXPECT_NE(dynamic_cast<const EAbort *>(&error), nullptr);
    }
}

TEST_F(SingletonTest, LifecycleAndItsMessages)
{
    EXPECT_FALSE(TSampleService::Created());
    EXPECT_TRUE(
        ThrowsWithMessage([] { TSampleService::GetSingleton(); },
                          QStringLiteral("Error: Object not created, use TSampleService.CreateSingleton.")));
    TSampleService::DestroySingleton(); // nothing to free: no error

    TSampleService &service = TSampleService::CreateSingleton();
    EXPECT_TRUE(TSampleService::Created());
    EXPECT_EQ(&TSampleService::GetSingleton(), &service);
    EXPECT_EQ(GLiveServices, 1);
    EXPECT_TRUE(
        ThrowsWithMessage([] { TSampleService::CreateSingleton(); },
                          QStringLiteral("Error: Object already created, use TSampleService.GetSingleton.")));
    // Still one: the second CreateSingleton was refused without building another object.
    EXPECT_EQ(GLiveServices, 1);

    TSampleService::DestroySingleton();
    EXPECT_FALSE(TSampleService::Created());
    EXPECT_EQ(GLiveServices, 0);
}

TEST_F(SingletonTest, DirectConstructionAndDestructionAreRefused)
{
    EXPECT_TRUE(ThrowsWithMessage([] { TSampleService direct; },
                                  QStringLiteral("Error: Do not use TSampleService.Create, use "
                                                 "TSampleService.CreateSingleton.")));
    EXPECT_TRUE(ThrowsWithMessage([] { delete new TSampleService(); },
                                  QStringLiteral("Error: Do not use TSampleService.Create, use "
                                                 "TSampleService.CreateSingleton.")));
    // The refusal comes from the base class, whose constructor runs first, so the body that counts
    // was not entered. In the second case delete is not reached either, as the new expression
    // throws.
    EXPECT_EQ(GLiveServices, 0);

    TSampleService *service = &TSampleService::CreateSingleton();
    // Differs from the initial 42 on purpose: reading 7 later shows that the same object survived
    // and was not replaced by a fresh one.
    service->Value = 7;
    EXPECT_TRUE(
        ThrowsWithMessage([&] { delete service; },
                          QStringLiteral("Error: Do not use TSampleService.Destroy, this would destroy the "
                                         "singleton object, use TSampleService.DestroySingleton !")));
    // Refused before anything was torn down: the instance is intact.
    EXPECT_TRUE(TSampleService::Created());
    EXPECT_EQ(TSampleService::GetSingleton().Value, 7);
    EXPECT_EQ(GLiveServices, 1);
}

TEST_F(SingletonTest, FailedConstructionLeavesNoInstance)
{
    // CreateSingleton lets the constructor's own error through unchanged instead of turning it
    // into a singleton message.
    EXPECT_TRUE(
        ThrowsWithMessage([] { TFailingService::CreateSingleton(); }, QStringLiteral("cannot start")));
    EXPECT_FALSE(TFailingService::Created());
    // Still refused directly afterwards: the creation flag did not stay on.
    EXPECT_TRUE(ThrowsWithMessage([] { TFailingService direct; },
                                  QStringLiteral("Error: Do not use TFailingService.Create, use "
                                                 "TFailingService.CreateSingleton.")));
}
