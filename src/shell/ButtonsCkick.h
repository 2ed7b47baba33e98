#pragma once
// The common click of every button: a fresh "mClick01" per click, so quick clicks overlap;
// silent while effects are off.
class ButtonsCkick {
public:
    static void play();
};
