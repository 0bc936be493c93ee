/*
 * Builds an invitation banner from JSON, with avatar, name, message and a go button under a
 * running light, all inside backGround_. The HALLTYPE kind grows in and later shrinks and removes
 * itself through a pooled timer. A tap on go reports the event, looks for the invited level in the
 * room list stored in GameState and, for the REDOREV_GAME_ID game, either enters the room or
 * pushes EVT_ENTER_ROOM, depending on the player's chips.
 */
#include "app/manager/SpeakerInvitePop.h"

#include "app/common/Res.h"
#include "app/common/RoomList.h"
#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/module/umeng/UmengUtil.h"
#include "core/util/SchedulerPool.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

SpeakerInvitePop::Invitation SpeakerInvitePop::Invitation::from(const Json& data) {
    Invitation i;
    i.name = field<std::string>(data, "name");
    i.tid = field<long long>(data, "tid");
    i.gameid = field<int>(data, "gameid");
    i.msg = field<std::string>(data, "msg");
    i.icon = field<std::string>(data, "icon");
    i.lid = field<int>(data, "lid", 1);
    i.gender = field<int>(data, "gender", 1);
    i.level = field<long long>(data, "level");
    return i;
}

SpeakerInvitePop::SpeakerInvitePop(int kind, const Json& data) : kind_(kind), data_(Invitation::from(data)) {
    setName("SpeakerInvitePop");
    backGround_ = engine::Scale9Sprite::create(
        std::string(kind_ == HALLTYPE ? ResTable::invite_bg1 : ResTable::invite_bg2));
    backGround_->setContentSize({WIDTH, HEIGHT});
    backGround_->setAnchorPoint({0, 0});
    backGround_->setPosition(0, 0);
    backGround_->setName("inviteBackground");
    addChild(backGround_);
    if (kind_ == HALLTYPE) {
        // The anchor at (0, 0) makes the banner grow out of its lower left corner, and shrink back
        // into it.
        backGround_->setScale(0);
        backGround_->runAction(engine::ScaleTo::create(GROW_TIME, 1));
        std::weak_ptr<bool> life = life_;
        qz().SchedulerPool->delayCall(
            [this, life](SchedulerPool&) {
                // The timer belongs to the pool and can outlive the banner, so life is tested
                // before anything reached through `this`; isRunning then skips a banner that is no
                // longer on a running scene.
                if (life.expired() || !isRunning()) return;
                backGround_->runAction(engine::ScaleTo::create(GROW_TIME, 0));
                // The removal runs on the banner itself, as RemoveSelf takes away the node it runs
                // on, and waits GROW_TIME for the background to finish shrinking.
                runAction(
                    engine::Sequence::create({engine::DelayTime::create(GROW_TIME), engine::RemoveSelf::create()}));
            },
            STAY_TIME);
    }

    // The default picture stands in until loadAvatar, which needs headerImage to exist, puts
    // another in its place.
    headerImage = HeaderNode::create(engine::Sprite::create(std::string(ResTable::Common_default_man)),
                                     std::string(ResTable::invite_circle), AVATAR_SIZE, AVATAR_SIZE);
    headerImage->setPosition(56, HEIGHT / 2);
    headerImage->setName("inviteAvatar");
    backGround_->addChild(headerImage);
    loadAvatar();

    auto name = engine::Label::create(data_.name, "", 22);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(106, 66);
    name->setName("inviteName");
    backGround_->addChild(name);
    // Wrapped in the room left of the go button.
    auto msg = engine::Label::create(data_.msg, "", 16, {MESSAGE_WIDTH, 0});
    msg->setAnchorPoint({0, 1});
    msg->setPosition(106, 52);
    msg->setTextColor({255, 230, 160, 255});
    msg->setName("inviteMsg");
    backGround_->addChild(msg);

    UIButtonOptions o;
    o.normal = GO_BUTTON;
    o.callback = [this](UIButton&) {
        double now = poker().getTime();
        // Only an accepted tap moves lastClickTime, so quick tapping does not lengthen the wait:
        // with taps at 0, 0.6 and 1.2 of a gap, the first and third count.
        if (now - lastClickTime <= TAP_GAP) return;
        lastClickTime = now;
        goToRoom();
    };
    goBtn = UIButton::create(std::move(o));
    goBtn->setSwallowTouches(false);
    goBtn->setPosition(WIDTH - 75, HEIGHT / 2);
    goBtn->setName("inviteGo");
    backGround_->addChild(goBtn);
    // Comes last because the light is centred by goBtn's size and added as its child.
    playLightAnim();
}

SpeakerInvitePop::~SpeakerInvitePop() = default;

void SpeakerInvitePop::loadAvatar() {
    const auto url = AvatarLoader::address(data_.icon, data_.lid, AvatarLoader::AddressRule::FACEBOOK_ICON_IS_ADDRESS);
    // Without a usable address the picture is chosen by gender, and nothing is loaded.
    if (!url) {
        headerImage->setTexture(engine::Sprite::create(AvatarLoader::fallbackPicture(data_.gender)));
        return;
    }
    avatar_.load(url, [this](const engine::SpritePtr& picture) { headerImage->setTexture(picture); });
}

void SpeakerInvitePop::playLightAnim() {
    char first[40];
    // snprintf cuts the name at 39 characters, so a longer LIGHT_FRAME pattern needs a larger
    // buffer.
    std::snprintf(first, sizeof first, LIGHT_FRAME, 1);
    light_ = engine::Sprite::create(std::string("#") + first);
    engine::Size button = goBtn->getContentSize();
    light_->setPosition(button.width / 2, button.height / 2);
    light_->setName("inviteLight");
    goBtn->addChild(light_);

    auto animation =
        engine::Animation::createWithNumberedFrames("speaker_invite_btn", 1, LIGHT_FRAMES, ".png", LIGHT_FRAME_TIME);
    light_->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));

    auto caption = engine::Sprite::create(std::string(ResTable::invite_enter_room));
    // The style may shift the caption up from the light's centre: a light 60 high with a value of
    // 4 puts it at y 34. Without StyleUtil or a numeric value the shift is 0.
    float raise = static_cast<float>(jsonNumber(poker().StyleUtil ? poker().StyleUtil->getAttr("InvitePlay", "BTNTEXTY")
                                                                  : Json())
                                         .value_or(0));
    engine::Size lit = light_->getContentSize();
    caption->setPosition(lit.width / 2, lit.height / 2 + raise);
    caption->setName("inviteCaption");
    light_->addChild(caption);
}

void SpeakerInvitePop::goToRoom() {
    // Reported before the room list is checked, so a tap that finds no room counts as well.
    qz().Umeng->report(UmengUtil::KUmengReceivePlayInvite);
    Json stored = json::decode(qz().GameState->getString(Const::KEY_ROOM_LIST_INFO, ""));
    if (!stored.is_object()) return;
    const Json map = field<Json>(stored, "map");
    const Json rows = field<Json>(field<Json>(stored, "list"), std::to_string(data_.gameid).c_str());
    if (!rows.is_array()) return;
    for (const Json& row : rows) {
        auto level = jsonNumber(roomColumn(map, row, "level"));
        // Rows whose level is missing or not a number are skipped. The first row with the invited
        // level ends the search.
        if (!level || *level != static_cast<double>(data_.level)) continue;
        if (data_.gameid == REDOREV_GAME_ID) enterRedorevRoom(roomColumn(map, row, "least_take"));
        return;
    }
}

void SpeakerInvitePop::enterRedorevRoom(const Json& min_take) {
    // The chip game's minimum take is in chips, so the chips decide.
    auto take = jsonNumber(min_take);
    // A null minimum lets the player in with no chip check. With a minimum of 500, 500 chips enter
    // and 499 do not; a value that is neither null nor a number leads to the event below.
    if (min_take.is_null() || (take && static_cast<double>(qz().PlayerManager->getMoney()) >= *take)) {
        // The game and table ids are set before enterScene, so they are in place when the room
        // scene starts.
        app().gameId = data_.gameid;
        app().tid = static_cast<int>(data_.tid);
        poker().enterScene(ROOM_SCENE);
        return;
    }
    PushCenter::pushEvent(EventNameTable::EVT_ENTER_ROOM, {{"roomId", REDOREV_GAME_ID}});
}

}  // namespace rdv
