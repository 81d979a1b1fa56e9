#pragma once
// Controls whose caption is drawn through the visual theme (UseTheme true) or in their own
// font colour (false). Group boxes pass the setting on to their children; a child takes
// its parent's setting when it is put into one.

class QWidget;

class IUsaTema
{
public:
    virtual ~IUsaTema() = default;
    virtual bool UseTheme() const = 0;
    virtual void SetUseTheme(bool valor) = 0;
};

// The parent's setting, when the parent has one.
void HerdarTemaDoPai(QWidget *controle, IUsaTema *proprio);
