#pragma once
// Fills the round's values into display texts. A text is written with tags, names between
// dollar signs ("Pass the device to $PLAYER$"); ReplaceTags cuts the text at every "$",
// replaces each piece that is exactly a tag name by its current value and joins the pieces
// again, so no "$" is left. A piece that starts with "#" is a noun-class tag: "#the" reads the
// localized string "the_" + the current category's noun class ("A" when it has none), the form
// that agrees with the category's noun.
//
// Values are read at the moment of replacement from the session (its SessionValues), the
// current category and the localization. A service or category that is missing gives "" for the
// values it would supply; the replacement itself never fails and logs nothing of its own.

#include <string>
#include <string_view>

namespace tells {

class TextTags {
public:
    /// The noun class of a category that names none.
    static constexpr std::string_view kDefaultNounClass = "A";
    /// The value of the tag "REMINDER", a marker that shows a text still needs its real tag.
    static constexpr std::string_view kReminderText = "***** REMINDER TAG ****";

    /// `text` with every tag replaced by its current value.
    static std::string ReplaceTags(std::string_view text);

private:
    /// The value of one piece: its tag's value, or the piece itself when it is no tag.
    static std::string ValueOf(std::string_view piece);
};

}  // namespace tells
