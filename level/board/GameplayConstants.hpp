#pragma once

namespace qy {

// Fixed values of the game's rules and pacing (times in seconds).
struct GameplayConstants {
    static constexpr int NumBubblesNeededForMatch = 3;
    static constexpr float BubbleHitStrength = 0.2f;
    static constexpr float TileWidthMultiplier = 0.91f;
    static constexpr float TileHeightMultiplier = 0.85f;
    static constexpr float FloatingIslandsRemovalDelay = 0.04f;
    static constexpr float FallingMinXForce = 1.0f;
    static constexpr float FallingMaxXForce = 1.5f;
    static constexpr float FallingMinYForce = 2.0f;
    static constexpr float FallingMaxYForce = 2.5f;
    static constexpr float FallingGravityMultiplier = 4.0f;
    static constexpr float FallingFadeOutDelay = 0.4f;
    static constexpr float FallingFadeOutDuration = 0.25f;
    static constexpr float NewBubbleSpawningDelay = 0.01f;
    static constexpr float VoidChainSpeed = 0.04f;
    static constexpr float VoidChainFinishDelay = 0.5f;
    static constexpr float LevelScrollSpeed = 0.2f;
    // Fractions of the screen's pixel height: scrolling never brings the top row below the
    // upper line, and the board's lowest authored row stands just above the lower one.
    static constexpr float TopPivotHeight = 0.85f;
    static constexpr float BottomPivotHeight = 0.6f;
    static constexpr float WinPopupDelay = 1.0f;
    static constexpr float LosePopupDelay = 0.5f;
    static constexpr float OutOfBubblesPopupDelay = 0.5f;
    static constexpr float EndOfGameBubbleSequenceStartingDelay = 0.8f;

    // Level numbers at which guides are shown or boosters are introduced.
    static constexpr int Lead_Swape = 3;
    static constexpr int Player_Rainbow = 4;
    static constexpr int Player_HorizontalBomb = 6;
    static constexpr int Player_CircleBomb = 8;
    static constexpr int GLv_Fish = 10;
    static constexpr int GLv_Bomb = 12;
    static constexpr int GLv_Void = 14;
    static constexpr int GLv_Sticky = 17;
    static constexpr int GLv_Stone = 19;
    static constexpr int GLv_Iron = 23;
    static constexpr int GLv_ColorBomb = 25;
    static constexpr int GLv_HorizontalBomb = 27;
    static constexpr int GLv_Ice = 29;
    static constexpr int GLv_Cloud = 31;
    // No level has the number 0, so the energy-bomb guide is never reached.
    static constexpr int EnergyBomb = 0;
};

}  // namespace qy
