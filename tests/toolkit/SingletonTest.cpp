/*
 * Exercises how a service is found, created, initialized and torn down through its static Instance
 * call. Each test builds a TestContext first, because the services belong to the context that is
 * live at the time of the call. The small components declared here give the tests something to
 * count or to ask from a destruction hook.
 */
#include "toolkit/Singleton.h"

#include <gtest/gtest.h>

#include "support/TestContext.h"

namespace tells {

class CountingService : public Singleton<CountingService> {
public:
    void Initialize() { ++initializeCalls; }
    // Counts the calls, so that a second Instance call that initialized again would show as 2.
    int initializeCalls = 0;
};

class PlainService : public Singleton<PlainService> {};

namespace {

TEST(SingletonTest, CreatesANamedServiceOnceAndInitializesItOnce) {
    test::TestContext ctx;
    CountingService* first = CountingService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetElement().Name(), "(singleton) tells::CountingService");
    EXPECT_EQ(first->initializeCalls, 1);
    EXPECT_EQ(CountingService::Instance(), first);
    EXPECT_EQ(first->initializeCalls, 1);
}

TEST(SingletonTest, ServiceWithoutInitializeIsCreatedToo) {
    test::TestContext ctx;
    EXPECT_NE(PlainService::Instance(), nullptr);
}

TEST(SingletonTest, FindsAnExistingServiceAndComplainsAboutDuplicates) {
    test::TestContext ctx;
    auto& a = ctx.Ui().Root().CreateChild("A").AddComponent<PlainService>();
    ctx.Ui().Root().CreateChild("B").AddComponent<PlainService>();
    // The capture starts after both components exist, so the error it sees comes from the Instance
    // call and not from adding the duplicate.
    LogCapture log;
    EXPECT_EQ(PlainService::Instance(), &a);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "More that one Singleton in scene!"));
}

TEST(SingletonTest, AnswersNoneOnceTheServiceIsDestroyed) {
    test::TestContext ctx;
    PlainService::Instance()->GetElement().Destroy();
    ctx.StepFrames(1);
    EXPECT_EQ(PlainService::Instance(), nullptr);
    // Asked twice, so that the first empty answer is shown not to have led to a late creation.
    EXPECT_EQ(PlainService::Instance(), nullptr);
    EXPECT_TRUE(PlainService::ApplicationIsQuitting());
}

TEST(SingletonTest, EachContextHasItsOwnServices) {
    PlainService* first = nullptr;
    {
        test::TestContext ctx;
        first = PlainService::Instance();
        ASSERT_NE(first, nullptr);
    }
    // The second service is not compared with the first by address, because new memory may reuse
    // the old place.
    test::TestContext ctx;
    PlainService* second = PlainService::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(PlainService::ApplicationIsQuitting());
}

class Asker : public Component {
public:
    explicit Asker(bool& askedGotNone) : askedGotNone_(askedGotNone) {}

protected:
    void OnDestroy() override { askedGotNone_ = PlainService::Instance() == nullptr; }

private:
    // Written during teardown, so the bool must outlive the context; the test declares it outside
    // the inner block.
    bool& askedGotNone_;
};

TEST(SingletonTest, NothingIsCreatedWhileTheApplicationTearsDown) {
    // A component that asks for a service in its destruction hook gets none, not a new one.
    bool askedGotNone = false;
    {
        test::TestContext ctx;
        ctx.Ui().Root().CreateChild("Asker").AddComponent<Asker>(askedGotNone);
    }
    EXPECT_TRUE(askedGotNone);
}

}  // namespace
}  // namespace tells
