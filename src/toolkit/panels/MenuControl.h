#pragma once
// What the session needs of the menu host: showing one of its lists, at once when `quick`
// (the how-to list is shown without the swap delay). The menu implements it.

namespace tells {

class MenuList;

class MenuControl {
public:
    virtual ~MenuControl() = default;
    virtual void OpenMenuList(MenuList& menuList, bool quick) = 0;
};

}  // namespace tells
