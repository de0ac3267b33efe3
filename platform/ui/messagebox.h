// MessageBox: the one way the program asks the user something or tells them something in a box.
//
// Every message goes through ask(), which a test can answer by script (MessageBoxScript) instead
// of waiting for a person. The button sets, icons and answers are fixed numbers, so that code
// which stores or compares them keeps its values from one version to the next. Escape, or
// closing the box, answers its most careful button (Cancel, else No, else Abort), never the
// default one.
#pragma once

#include "variant/platform_export.h"

#include <QString>
#include <functional>

namespace Msg {

enum Buttons : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
};

enum Icon : int {
    NoIcon = 0,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
};

enum Answer : int {
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
};

}  // namespace Msg

struct CWLPLATFORM_EXPORT MessageRequest {
    QString text;
    Msg::Buttons buttons = Msg::OkOnly;
    Msg::Icon icon = Msg::NoIcon;
    QString title;
    int defaultButton = 0;  // 0-based position of the default button among the buttons
    // Each line of the text stays on one line: the box widens for the longest, as far as the
    // screen allows, instead of wrapping it at its usual width.
    bool wholeLines = false;

    // The answers of the button set, in the order the buttons stand.
    QList<Msg::Answer> answers() const;
    // The answer of the default button (the first when the position is out of range).
    Msg::Answer defaultAnswer() const;
};

class CWLPLATFORM_EXPORT MessageBox {
public:
    using Handler = std::function<Msg::Answer(const MessageRequest &)>;

    // Shows the box and returns the button chosen. An empty title becomes the program's name.
    static Msg::Answer ask(const MessageRequest &request);
    static Msg::Answer ask(const QString &text, Msg::Buttons buttons = Msg::OkOnly,
                           Msg::Icon icon = Msg::NoIcon, const QString &title = QString(),
                           int defaultButton = 0);

    // Asks whether to delete something that cannot be brought back: Yes and No with the question
    // icon, No the default, so that Return or Space on the box never deletes. True only for Yes.
    static bool askToDelete(const QString &text, const QString &title = QString());

    // Replaces the real box (nullptr puts it back); returns the handler that was in place.
    static Handler setHandler(Handler handler);

    MessageBox() = delete;
};
