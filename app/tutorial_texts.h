#pragma once

// The five tutorial texts, one source line per shown line. They are compiled
// as code page 936 bytes; every comma, space and line break is deliberate.

namespace app {

inline constexpr char kExperienceTutorialText[] =
    "先看自己的经验是多少,然后再用你经验×8＋6,把得出来的数字用4字节搜索,然后再把搜索出来的全部拉下来,改成你升级需要的经验×8＋6的得数,再去打怪就行了。\r\n"
    "\r\n"
    "例：\r\n"
    "我的经验是100，就100×8＋6=806，搜索806，拉下来改成我需要的经验,我需要的经验是1000，就1000×8＋6=8006，再去打怪就行了";

inline constexpr char kGoldTutorialText[] =
    "与改经验差不多,只是换了数字直接出例子\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "例：\r\n"
    "假如我有100金币,就100×8＋5902=6702\r\n"
    "搜索出来改金币,不要上5000万,比如你要改成1000金币就1000×8＋5902=13902\r\n"
    "把拉下来的改成13902就行了\r\n"
    "\r\n";

inline constexpr char kGiftPackTutorialText[] =
    "这个也跟前几个差不多,例子\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "例：\r\n"
    "改500MB的礼包，500×8＋6=4006,把拉下来的全部改成6，就可以了,千万不要改50MB的，领完后要该回去哦！";

inline constexpr char kAttackTutorialText[] =
    "双浮点数搜索 0.10000000000000,对你没看错,12个0，然后把绿色的去掉,全部拉下来改成100,OK";

inline constexpr char kWeaponFlipTutorialText[] =
    "双浮点数搜索0.00100\r\n"
    "拉下来改成1然后进游戏打一盘随便点一个就是,99%可以抽到武器！！！！！！";

}  // namespace app
