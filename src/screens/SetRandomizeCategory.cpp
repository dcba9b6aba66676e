/*
 * Turns a tap on the element's button into a flag on the session; without a button or a session
 * nothing happens.
 */
#include "screens/SetRandomizeCategory.h"

#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/input/Button.h"

namespace tells {

void SetRandomizeCategory::Awake() {
    if (Button* button = GetElement().GetComponent<Button>()) {
        button->onClick.AddListener(*this, [this] { RandomizeCategory(); });
    }
}

void SetRandomizeCategory::RandomizeCategory() {
    if (GameManager* session = GameManager::Instance()) session->randomizeCategory = true;
}

}  // namespace tells
