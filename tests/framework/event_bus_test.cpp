/*
 * Exercises the event bus, the payloads it carries and some helpers around it. Publishing only
 * queues an event; the next tick hands it to whoever is registered by then, so a test registers,
 * publishes, ticks and reads the trail. Several owner objects act as separate subscribers, since
 * the bus tells subscriptions apart by owner. The last tests cover component lifetime, child
 * lookup, list reading and shop products.
 */
#include "framework/core/anodelet.h"
#include "framework/core/array_util.h"
#include "framework/core/component_find_util.h"
#include "framework/core/global_config.h"
#include "framework_test.h"

namespace Kestrune {
namespace {

struct EventBusTest : FrameworkTest {
    PubSubManager& bus = PubSubManager::instance();
    Object second;
    Object third;
};

TEST_F(EventBusTest, DeliversInOrderOncePerFrameAndKeepsNothing) {
    bus.delivering.Add(&owner, [this](std::string_view id) { trail.emplace_back(id); });
    Publish("a");
    Publish("unheard");
    Publish("b");
    // Registered after the publish and still reached, as subscribers are looked up at delivery.
    // The event c, published meanwhile, goes to the end of the same frame's queue, and a handler
    // added now for a still gets the current one.
    bus.Register("a", &second, [this] {
        trail.emplace_back("a first");
        Publish("c");
        bus.Register("a", &third, Note("a late"));
    });
    bus.Register("a", &owner, Note("a second"));
    EXPECT_THAT(trail, IsEmpty());

    Tick();
    EXPECT_THAT(TakeTrail(), ElementsAre("a", "a first", "a second", "a late", "unheard", "b", "c"));
    bus.Register("unheard", &owner, Note("too late"));
    Tick();
    EXPECT_THAT(trail, IsEmpty());
}

TEST_F(EventBusTest, AnOwnerHasOneSubscriptionOfEachFormUntilItIsDropped) {
    bus.Register("a", &owner, [this](const Payload&) { trail.emplace_back("payload"); });
    // This handler and the one before both take a payload, so they are the same form whatever the
    // parameter's type; the plain one is another.
    bus.Register("a", &owner, [this](int) { trail.emplace_back("refused"); });
    bus.Register("a", &owner, Note("plain"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("相同订阅=====a"));
    Publish("a", 1);
    Tick();
    EXPECT_THAT(TakeTrail(), ElementsAre("payload", "plain"));

    bus.unRegister(owner.Id());
    bus.unRegister(owner.Id());
    bus.Register("a", &owner, Note("again"));
    Publish("a", 1);
    Tick();
    EXPECT_THAT(trail, ElementsAre("again"));
}

TEST_F(EventBusTest, ASubscriberThatHandsOverDoesNotPassTheEventToItsSuccessor) {
    bus.Register("jump", &owner, [this] {
        // The handler drops itself and still has to run to its end. Unlike one merely added during
        // delivery, a subscriber registered after this drop waits for the next event.
        bus.unRegister(owner.Id());
        bus.Register("jump", &second, Note("successor"));
        trail.emplace_back("first");
    });
    Publish("jump");
    Tick();
    EXPECT_THAT(TakeTrail(), ElementsAre("first"));
    Publish("jump");
    Tick();
    EXPECT_THAT(trail, ElementsAre("successor"));
}

TEST_F(EventBusTest, ADeadOrFailingSubscriberCostsTheOthersNothing) {
    // The owner is a temporary, destroyed at the end of this statement, so its handler must be
    // passed over.
    bus.Register("a", std::make_unique<Object>().get(), Note("dead"));
    bus.Register("a", &second, [] { throw Error("broken"); });
    bus.Register("a", &owner, Note("heard"));
    log.ExpectError("broken");
    Publish("a");
    Tick();
    EXPECT_THAT(trail, ElementsAre("heard"));
}

TEST_F(EventBusTest, AHandlersParameterChoosesItsPayloads) {
    bus.Register("a", &owner, [this](const std::string& text) { trail.push_back(text); });
    // An optional parameter hears every payload, with nothing in it when the type differs; true
    // does not pass for an int. The other two handlers hear only their own type.
    bus.Register("a", &second,
                 [this](std::optional<int> number) { trail.push_back(std::to_string(number.value_or(-1))); });
    bus.Register("a", &third, [this](const Ref<Node>& node) { trail.push_back(node->Name()); });
    for (const Payload& payload :
         {Payload("text"), Payload(7), Payload(true), Payload(Node::Create("door"))}) {
        Publish("a", payload);
    }
    const auto gone = Node::Create("gone");
    Publish("a", gone);
    // Destroyed between publish and delivery: the node handler is skipped, and only the optional
    // one adds its -1.
    gone->DestroyNow();
    Tick();
    EXPECT_THAT(trail, ElementsAre("text", "-1", "7", "-1", "-1", "door", "-1"));
}

TEST(PayloadTest, IdentityIsThatOfTheThingOrElseOfTheBox) {
    const auto record = std::make_shared<int>(2);
    const Payload two = 2;
    EXPECT_TRUE(Payload(record).IsSameAs(record));
    EXPECT_TRUE(Payload(two).IsSameAs(two));
    EXPECT_TRUE(Payload().IsSameAs(std::shared_ptr<int>()));
    // Equal values in separate boxes are not the same, whereas copies of one payload share its
    // box.
    EXPECT_FALSE(two.IsSameAs(2));
}

struct Listener final : ANodelet {
    int heard = 0;
    Callback<> farewell;

    void InitEvent() override {
        Subscribe("a", &Listener::Hear);
        StartTimer(1s, &Listener::Hear, TimerLoop::Repeat);
    }
    void DestroyView() override { farewell(); }
    void Hear() { ++heard; }
};

TEST_F(EventBusTest, AComponentListensFromItsFirstActivationAndSaysFarewell) {
    const auto node = Node::Create("node");
    node->Hide();
    const auto listener = node->Add<Listener>();
    listener->farewell = {&owner, Note("farewell")};
    Publish("a");
    Wait(1s);
    // InitEvent has not run yet, so neither the event nor the timer counts. After Show each of
    // them adds one.
    EXPECT_EQ(listener->heard, 0);
    node->Show();
    Publish("a");
    Wait(1s);
    EXPECT_EQ(listener->heard, 2);

    node->Destroy();
    Tick();
    EXPECT_THAT(trail, ElementsAre("farewell"));
}

TEST_F(EventBusTest, ChildLookupsAreRememberedUntilTheirComponentGoes) {
    const auto node = Build("/a: {}");
    const auto child = node->Child("a");
    const auto component = node->Add<ANodelet>();
    EXPECT_FALSE(ComponentFindUtil::Find<Listener>("a", node));
    EXPECT_EQ(ComponentFindUtil::Find("a", node), child);
    const auto listener = child->Add<Listener>();
    EXPECT_EQ(ComponentFindUtil::Find<Listener>("a", node), listener);

    // The renamed child is still found under its old name from memory. Destroying the component
    // clears that, and a new search finds no such name.
    child->SetName("b");
    EXPECT_EQ(ComponentFindUtil::Find("a", node), child);
    component->DestroyNow();
    EXPECT_FALSE(ComponentFindUtil::Find("a", node));
}

TEST_F(EventBusTest, ListsAreReadOutOfPayloads) {
    // Passing true asks for the reverse order. Another kind of payload throws, while null gives an
    // empty list.
    EXPECT_THAT(ArrayUtil::ListToArr<int>(std::vector{1, 2}, true), ElementsAre(2, 1));
    EXPECT_THROW(ArrayUtil::ListToArr<int>("text", false), Error);
    EXPECT_THAT(ArrayUtil::ListToArr<int>(nullptr, false), IsEmpty());
    log.ExpectError("传入列表错误===");
}

TEST(GlobalConfigTest, ShopRowsAndProductsCorrespondWithTheLargestPackAsFallback) {
    const std::vector<std::string> products{"remove_ads_plus", "coin_10000", "coin_5000", "coin_1000",
                                            "remove_ads"};
    for (int row = 0; const std::string& product : products) {
        EXPECT_EQ(GlobalConfig::GetPurchaseID(++row), product);
        EXPECT_EQ(GlobalConfig::GetShopID(product), row);
    }
    // What is unknown falls back to coin_10000 in row 2. Names are matched with their case, so
    // REMOVE_ADS is unknown too.
    EXPECT_EQ(GlobalConfig::GetPurchaseID(6), "coin_10000");
    EXPECT_EQ(GlobalConfig::GetShopID("REMOVE_ADS"), 2);
}

}  // namespace
}  // namespace Kestrune
