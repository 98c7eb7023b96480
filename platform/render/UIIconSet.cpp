/*
 * Draws icons out of simple shapes and serves them by name. Each small builder function strings
 * parts together in unit coordinates, back to front, so a later part covers an earlier one.
 * BuildIcons pairs those drawings with names, and IconTable keeps them together with views into
 * them. Find and All hand out spans over that one table, which is built on the first call to
 * either and is not changed afterwards, so the spans stay valid until static objects are destroyed
 * at exit.
 */
#include "platform/render/UIIconSet.h"

#include <cmath>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Parts store their angles in degrees; this converts them to radians where a position needs cos
// and sin.
constexpr float Pi = 3.14159265f;

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha. For 0xff9a1f red is 255/255 = 1,
// green 154/255 = 0.604 and blue 31/255 = 0.122. Bits above the lowest 24 are masked away.
constexpr Color Hex(uint32_t aRgb)
{
    return {static_cast<float>((aRgb >> 16) & 0xff) / 255.0f, static_cast<float>((aRgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(aRgb & 0xff) / 255.0f, 1.0f};
}

// A grey used as a multiplier of the sprite's colour: 1 leaves it alone, less darkens it and more,
// like the 1.35 of the coin's glint, brightens it. Nothing is clamped here.
constexpr Color Shade(float aShade) { return {aShade, aShade, aShade, 1.0f}; }

/// The parts of one icon as it is written below; the set keeps them for the process.
class IconBuilder {
public:
    // The other shape methods end up here. The braces fill UIIconPart by position, so this list
    // must follow the field order of that struct. Returning the builder lets calls be chained, and
    // call order is drawing order.
    IconBuilder& Add(UIShapeKind aKind, float aX, float aY, float aWidth, float aHeight, Color aTint = Color::white(),
                     float aParameter = 0.0f, float aAngle = 0.0f)
    {
        parts.push_back({aKind, aX, aY, aWidth, aHeight, aTint, aParameter, aAngle});
        return *this;
    }
    IconBuilder& Rect(float aX, float aY, float aWidth, float aHeight, Color aTint = Color::white(), float aAngle = 0.0f)
    {
        return Add(UIShapeKind::Rectangle, aX, aY, aWidth, aHeight, aTint, 0.0f, aAngle);
    }
    // The corner radius travels in the part's general parameter field, which Rect leaves at 0.
    IconBuilder& Rounded(float aX, float aY, float aWidth, float aHeight, float aRadius, Color aTint = Color::white(),
                         float aAngle = 0.0f)
    {
        return Add(UIShapeKind::RoundedRectangle, aX, aY, aWidth, aHeight, aTint, aRadius, aAngle);
    }
    // aSize is the diameter, not the radius: a disc at (0.5, 0.5) with size 1 touches all four
    // sides of the sprite.
    IconBuilder& Disc(float aX, float aY, float aSize, Color aTint = Color::white())
    {
        return Add(UIShapeKind::Disc, aX, aY, aSize, aSize, aTint);
    }
    IconBuilder& Ellipse(float aX, float aY, float aWidth, float aHeight, Color aTint = Color::white(), float aAngle = 0.0f)
    {
        return Add(UIShapeKind::Ellipse, aX, aY, aWidth, aHeight, aTint, 0.0f, aAngle);
    }
    /// A triangle whose tip points along aDirection (degrees anticlockwise from +x).
    IconBuilder& Spike(float aX, float aY, float aBase, float aLength, float aDirection, Color aTint = Color::white())
    {
        // The shader's triangle points down (-90 degrees) before it is turned.
        return Add(UIShapeKind::Triangle, aX, aY, aBase, aLength, aTint, 0.0f, aDirection + 90.0f);
    }
    /// A bent stroke from aFrom to aTo degrees around (aX, aY), as short rounded pieces.
    IconBuilder& Arc(float aX, float aY, float aRadius, float aThickness, float aFrom, float aTo, int aPieces,
                     Color aTint = Color::white())
    {
        // Degrees covered by one piece. The inner sound wave runs from -45 to 45 in 3 pieces, so
        // the step is 30.
        const float step = (aTo - aFrom) / static_cast<float>(aPieces);
        // The arc length of one step plus one thickness, so neighbouring pieces overlap with their
        // round ends and leave no gap at the joint. With a step of 30, radius 0.2 and thickness
        // 0.08 it is 0.105 + 0.08 = 0.185. The absolute value keeps it positive when aTo is less
        // than aFrom.
        const float length = std::abs(step) * Pi / 180.0f * aRadius + aThickness;
        for (int i = 0; i < aPieces; ++i) {
            // The half step puts each piece in the middle of its share: -30, 0 and 30 for the
            // range -45 to 45.
            const float angle = aFrom + step * (static_cast<float>(i) + 0.5f);
            const float radians = angle * Pi / 180.0f;
            // An unturned piece stands upright, which is the tangent at angle 0. Turning it by the
            // same angle that places it therefore keeps it along the circle.
            Rounded(aX + aRadius * std::cos(radians), aY + aRadius * std::sin(radians), aThickness, length, aThickness * 0.5f,
                    aTint, angle);
        }
        return *this;
    }

    // IconTable takes spans over this vector, so it must not grow or shrink once the table is
    // built.
    std::vector<UIIconPart> parts;
};

IconBuilder Coin()
{
    // A darker rim, the face, an inner groove and a glint.
    IconBuilder icon;
    // The face is 0.2 narrower than the disc beneath it, which leaves a rim 0.1 wide all round.
    icon.Disc(0.5f, 0.5f, 1.0f, Shade(0.72f)).Disc(0.5f, 0.5f, 0.8f);
    icon.Add(UIShapeKind::Ring, 0.5f, 0.5f, 0.52f, 0.52f, Shade(0.8f), 0.06f).Disc(0.35f, 0.65f, 0.18f, Shade(1.35f));
    return icon;
}

IconBuilder Lock()
{
    // A shackle (a ring whose lower half hides behind the body) over a rounded body.
    IconBuilder icon;
    // The ring reaches from 0.38 to 0.98 in height and the body from 0.02 to 0.6, so only the part
    // above 0.6 stands clear of the body.
    icon.Add(UIShapeKind::Ring, 0.5f, 0.68f, 0.56f, 0.6f, Color::white(), 0.1f);
    icon.Rounded(0.5f, 0.31f, 0.8f, 0.58f, 0.1f).Disc(0.5f, 0.28f, 0.16f, Shade(0.45f));
    return icon;
}

IconBuilder DropArrow()
{
    // A shaft over a head, both pointing down.
    IconBuilder icon;
    // The shaft ends at 0.42 and the head begins at 0.5, so they overlap by 0.08 and show no seam.
    // The triangle goes through Add because it already points down at angle 0.
    icon.Rounded(0.5f, 0.69f, 0.26f, 0.54f, 0.06f).Add(UIShapeKind::Triangle, 0.5f, 0.27f, 0.8f, 0.46f);
    return icon;
}

// The item types, each its own outline and colours (the colours of its model on the stage).

IconBuilder Cake()
{
    IconBuilder icon;
    // The layers stack upwards almost edge to edge: the body ends at 0.5, the pale band covers
    // 0.46 to 0.54, the upper tier fills 0.54 to 0.74 and the disc rests on it. Moving one layer
    // means moving those above it.
    icon.Rounded(0.5f, 0.1f, 0.92f, 0.06f, 0.03f, Hex(0xe0e0e0));
    icon.Rounded(0.5f, 0.32f, 0.8f, 0.36f, 0.06f, Hex(0xf4a6c1)).Rect(0.5f, 0.5f, 0.8f, 0.08f, Hex(0xfff8f0));
    icon.Rounded(0.5f, 0.64f, 0.6f, 0.2f, 0.06f, Hex(0xf8bbd0)).Disc(0.5f, 0.83f, 0.18f, Hex(0xd81b60));
    return icon;
}

IconBuilder Donut()
{
    IconBuilder icon;
    icon.Add(UIShapeKind::Ring, 0.5f, 0.5f, 0.88f, 0.88f, Hex(0xd98c4a), 0.32f);
    // The upper ring is smaller and sits 0.01 higher, so the ring beneath shows 0.05 at the bottom
    // but only 0.03 at the top.
    icon.Add(UIShapeKind::Ring, 0.5f, 0.51f, 0.8f, 0.8f, Hex(0xf48fb1), 0.2f);
    icon.Rect(0.28f, 0.6f, 0.11f, 0.04f, Hex(0xfff59d), 30.0f).Rect(0.7f, 0.66f, 0.11f, 0.04f, Hex(0x81d4fa), -40.0f);
    icon.Rect(0.66f, 0.3f, 0.11f, 0.04f, Hex(0xffffff), 70.0f).Rect(0.32f, 0.34f, 0.11f, 0.04f, Hex(0xaed581), -20.0f);
    return icon;
}

IconBuilder Cookie()
{
    IconBuilder icon;
    // The two discs differ by 0.1 in diameter, which leaves a darker edge 0.05 wide.
    icon.Disc(0.5f, 0.5f, 0.86f, Hex(0xa86f38)).Disc(0.5f, 0.5f, 0.76f, Hex(0xc98a4b));
    const Color chip = Hex(0x4e342e);
    icon.Disc(0.34f, 0.62f, 0.14f, chip).Disc(0.64f, 0.66f, 0.12f, chip).Disc(0.6f, 0.36f, 0.14f, chip);
    icon.Disc(0.34f, 0.36f, 0.1f, chip).Disc(0.5f, 0.52f, 0.08f, chip);
    return icon;
}

IconBuilder Popsicle()
{
    IconBuilder icon;
    icon.Rounded(0.5f, 0.2f, 0.12f, 0.34f, 0.06f, Hex(0xe0b77a));
    // Drawn after the stick, whose upper end (up to 0.37) disappears behind this body, which
    // starts at 0.26.
    icon.Rounded(0.5f, 0.58f, 0.52f, 0.64f, 0.26f, Hex(0xff8fa3));
    // The top coat spans 0.62 to 0.9 and shares the upper edge of the body, 0.58 + 0.32 = 0.9. The
    // two have to move together.
    icon.Rounded(0.5f, 0.76f, 0.52f, 0.28f, 0.26f, Hex(0x6d4c41));
    return icon;
}

IconBuilder Cone()
{
    IconBuilder icon;
    // A direction of -90 becomes an angle of 0, so the tip is at the bottom, at 0.04. The flat end
    // at 0.6 is hidden by the disc drawn later, which starts at 0.42.
    icon.Spike(0.5f, 0.32f, 0.5f, 0.56f, -90.0f, Hex(0xf2d49b));
    icon.Rect(0.5f, 0.42f, 0.3f, 0.035f, Hex(0xd4a95c), 0.0f);
    icon.Disc(0.5f, 0.68f, 0.52f, Hex(0xf8bbd0)).Disc(0.4f, 0.78f, 0.12f, Hex(0xfde4ec));
    return icon;
}

IconBuilder Bucket()
{
    IconBuilder icon;
    icon.Rounded(0.5f, 0.38f, 0.64f, 0.56f, 0.08f, Hex(0x81d4fa)).Rect(0.5f, 0.4f, 0.64f, 0.12f, Hex(0xfff1d6));
    // The ellipse begins at 0.66, just where the body ends. The rim comes last because it covers
    // that joint from 0.64 to 0.74.
    icon.Ellipse(0.5f, 0.78f, 0.5f, 0.24f, Hex(0xfff1d6)).Rounded(0.5f, 0.69f, 0.76f, 0.1f, 0.05f, Hex(0x4fc3f7));
    return icon;
}

IconBuilder Pomegranate()
{
    IconBuilder icon;
    const Color crown = Hex(0x7f0a28);
    // The crown is drawn first so that the fruit, which reaches 0.81, hides its foot. The side
    // spikes lean 20 degrees to either side of upright (90).
    icon.Rect(0.5f, 0.8f, 0.2f, 0.14f, crown).Spike(0.41f, 0.9f, 0.12f, 0.12f, 110.0f, crown).Spike(0.59f, 0.9f, 0.12f, 0.12f, 70.0f, crown);
    icon.Disc(0.5f, 0.44f, 0.74f, Hex(0xb3123c)).Disc(0.36f, 0.56f, 0.12f, Hex(0xe57373));
    return icon;
}

IconBuilder Orange()
{
    IconBuilder icon;
    icon.Disc(0.5f, 0.46f, 0.78f, Hex(0xff9a1f)).Disc(0.5f, 0.78f, 0.07f, Hex(0x6d4c41));
    icon.Ellipse(0.64f, 0.85f, 0.26f, 0.12f, Hex(0x43a047), 25.0f).Disc(0.35f, 0.58f, 0.1f, Hex(0xffc46b));
    return icon;
}

IconBuilder Apple()
{
    IconBuilder icon;
    const Color skin = Hex(0x8bc34a);
    icon.Rect(0.5f, 0.8f, 0.05f, 0.18f, Hex(0x6d4c41), -10.0f);
    // Two ellipses of one colour overlap between x 0.38 and 0.62 and merge into one outline with a
    // dip at the top, in front of the stalk's lower end.
    icon.Ellipse(0.38f, 0.44f, 0.48f, 0.66f, skin).Ellipse(0.62f, 0.44f, 0.48f, 0.66f, skin);
    icon.Ellipse(0.64f, 0.84f, 0.24f, 0.1f, Hex(0x33691e), 30.0f).Ellipse(0.32f, 0.52f, 0.1f, 0.16f, Hex(0xc5e1a5));
    return icon;
}

IconBuilder Wheat()
{
    IconBuilder icon;
    const Color grain = Hex(0xe8c547);
    icon.Rect(0.5f, 0.36f, 0.05f, 0.68f, Hex(0xc9a227));
    // Three pairs of grains 0.15 apart. A positive angle tips the top of an upright ellipse to the
    // left, so both sides lean away from the stalk.
    for (const float y : {0.42f, 0.57f, 0.72f}) {
        icon.Ellipse(0.41f, y, 0.15f, 0.28f, grain, 35.0f).Ellipse(0.59f, y, 0.15f, 0.28f, grain, -35.0f);
    }
    icon.Ellipse(0.5f, 0.86f, 0.14f, 0.26f, grain);
    return icon;
}

IconBuilder Eggs()
{
    IconBuilder icon;
    // The paler egg is second and covers part of the darker one where they overlap, between x 0.45
    // and 0.58.
    icon.Ellipse(0.64f, 0.48f, 0.38f, 0.52f, Hex(0xe8cfae)).Ellipse(0.38f, 0.42f, 0.4f, 0.54f, Hex(0xfbf3e4));
    icon.Ellipse(0.32f, 0.52f, 0.09f, 0.14f, Hex(0xffffff));
    return icon;
}

IconBuilder Flour()
{
    IconBuilder icon;
    icon.Rounded(0.5f, 0.8f, 0.34f, 0.16f, 0.06f, Hex(0xe4dccb)).Rounded(0.5f, 0.4f, 0.68f, 0.66f, 0.2f, Hex(0xf5f0e6));
    // This band lies across the joint at about 0.72, where the neck meets the sack, so it must
    // follow both.
    icon.Rect(0.5f, 0.73f, 0.42f, 0.06f, Hex(0x8d6e63));
    const Color grain = Hex(0xe8c547);
    icon.Ellipse(0.5f, 0.44f, 0.12f, 0.24f, grain).Ellipse(0.4f, 0.38f, 0.1f, 0.2f, grain, 35.0f);
    icon.Ellipse(0.6f, 0.38f, 0.1f, 0.2f, grain, -35.0f);
    return icon;
}

IconBuilder Dough()
{
    IconBuilder icon;
    // The lighter ellipse sits 0.08 higher, which leaves a darker strip 0.14 deep at the bottom,
    // like a shadow.
    icon.Ellipse(0.5f, 0.38f, 0.86f, 0.52f, Hex(0xd9c08c)).Ellipse(0.5f, 0.46f, 0.7f, 0.4f, Hex(0xecd9b0));
    icon.Ellipse(0.38f, 0.54f, 0.18f, 0.08f, Hex(0xf8efd9), 10.0f);
    return icon;
}

IconBuilder Bread()
{
    IconBuilder icon;
    // Each radius is half the height of its shape (0.25 of 0.5, 0.18 of 0.36), so the ends are
    // full half circles.
    icon.Rounded(0.5f, 0.42f, 0.88f, 0.5f, 0.25f, Hex(0x9c5a22)).Rounded(0.5f, 0.48f, 0.78f, 0.36f, 0.18f, Hex(0xc07a36));
    for (const float x : {0.32f, 0.5f, 0.68f})
        icon.Rounded(x, 0.5f, 0.06f, 0.24f, 0.03f, Hex(0xf0c987), -35.0f);
    return icon;
}

IconBuilder Tomato()
{
    IconBuilder icon;
    icon.Ellipse(0.5f, 0.44f, 0.84f, 0.7f, Hex(0xe53935)).Ellipse(0.32f, 0.54f, 0.12f, 0.16f, Hex(0xff8a80));
    const Color leaf = Hex(0x2e7d32);
    // Three equal ellipses cross at one centre, turned by 0, 60 and -60 degrees, and so give six
    // evenly spread leaf tips.
    icon.Ellipse(0.5f, 0.77f, 0.36f, 0.08f, leaf).Ellipse(0.5f, 0.77f, 0.36f, 0.08f, leaf, 60.0f);
    icon.Ellipse(0.5f, 0.77f, 0.36f, 0.08f, leaf, -60.0f);
    return icon;
}

IconBuilder Butter()
{
    IconBuilder icon;
    icon.Rounded(0.5f, 0.4f, 0.84f, 0.4f, 0.04f, Hex(0xffd54f)).Rounded(0.5f, 0.6f, 0.84f, 0.12f, 0.04f, Hex(0xfff3b0));
    icon.Rect(0.24f, 0.44f, 0.2f, 0.48f, Hex(0xfafafa)).Rect(0.24f, 0.44f, 0.2f, 0.05f, Hex(0x42a5f5));
    return icon;
}

IconBuilder Pizza()
{
    IconBuilder icon;
    // Nested discs leave a crust 0.07 wide and a sauce ring 0.04 wide around the cheese.
    icon.Disc(0.5f, 0.5f, 0.9f, Hex(0xd9892e)).Disc(0.5f, 0.5f, 0.76f, Hex(0xd84315)).Disc(0.5f, 0.5f, 0.68f, Hex(0xffd54f));
    const Color pepperoni = Hex(0xc62828);
    icon.Disc(0.36f, 0.62f, 0.15f, pepperoni).Disc(0.63f, 0.64f, 0.15f, pepperoni);
    icon.Disc(0.58f, 0.36f, 0.15f, pepperoni).Disc(0.34f, 0.38f, 0.12f, pepperoni);
    return icon;
}

IconBuilder MilkPack()
{
    IconBuilder icon;
    // Fold, sloping top and body meet edge to edge at 0.87 and 0.67, so changing one height means
    // moving its neighbours.
    icon.Rect(0.5f, 0.9f, 0.2f, 0.06f, Hex(0xbbdefb)).Spike(0.5f, 0.77f, 0.5f, 0.2f, 90.0f, Hex(0xbbdefb));
    icon.Rect(0.5f, 0.37f, 0.5f, 0.6f, Hex(0xe3f2fd)).Rect(0.5f, 0.38f, 0.5f, 0.18f, Hex(0x1e88e5));
    icon.Ellipse(0.5f, 0.38f, 0.1f, 0.12f, Hex(0xffffff));
    return icon;
}

IconBuilder TomatoPaste()
{
    IconBuilder icon;
    icon.Rounded(0.5f, 0.4f, 0.6f, 0.64f, 0.1f, Hex(0xb71c1c)).Rounded(0.5f, 0.76f, 0.66f, 0.12f, 0.04f, Hex(0x9e9e9e));
    // The label is as wide as the can, so the can's colour shows only above and below it.
    icon.Rect(0.5f, 0.4f, 0.6f, 0.26f, Hex(0xfff8e1)).Disc(0.5f, 0.4f, 0.18f, Hex(0xe53935));
    return icon;
}

IconBuilder Hay()
{
    IconBuilder icon;
    icon.Rounded(0.5f, 0.44f, 0.88f, 0.58f, 0.1f, Hex(0xd4b84a));
    for (const float y : {0.3f, 0.44f, 0.58f})
        icon.Rect(0.5f, y, 0.8f, 0.025f, Hex(0xb89a2e));
    // The straps are as high as the bale and come last, so they cross over the straw lines.
    icon.Rect(0.3f, 0.44f, 0.07f, 0.58f, Hex(0x8d6e63)).Rect(0.7f, 0.44f, 0.07f, 0.58f, Hex(0x8d6e63));
    return icon;
}

// The shell's buttons: white shapes (with darker shades) that take the sprite's colour.

IconBuilder Gear()
{
    IconBuilder icon;
    for (int tooth = 0; tooth < 8; ++tooth) {
        const float angle = static_cast<float>(tooth) * 45.0f;
        const float radians = angle * Pi / 180.0f;
        // A tooth is 0.2 long along its own direction and centred 0.38 out, so it reaches from
        // 0.28 to 0.48. Its inner end overlaps the ring, whose outer radius is 0.36. Tooth 2
        // stands at 90 degrees, at (0.5, 0.88).
        icon.Rounded(0.5f + 0.38f * std::cos(radians), 0.5f + 0.38f * std::sin(radians), 0.2f, 0.18f, 0.03f, Color::white(),
                     angle);
    }
    icon.Add(UIShapeKind::Ring, 0.5f, 0.5f, 0.72f, 0.72f, Color::white(), 0.22f);
    return icon;
}

IconBuilder Pause()
{
    IconBuilder icon;
    // The bars cover x 0.22 to 0.44 and 0.56 to 0.78, mirrored about the middle.
    icon.Rounded(0.33f, 0.5f, 0.22f, 0.76f, 0.06f).Rounded(0.67f, 0.5f, 0.22f, 0.76f, 0.06f);
    return icon;
}

IconBuilder Play()
{
    IconBuilder icon;
    // Direction 0 points the tip right. The centre at 0.56 places the base at x 0.21 and the tip
    // at 0.91.
    icon.Spike(0.56f, 0.5f, 0.8f, 0.7f, 0.0f);
    return icon;
}

IconBuilder Cross()
{
    IconBuilder icon;
    icon.Rounded(0.5f, 0.5f, 0.17f, 0.92f, 0.08f, Color::white(), 45.0f).Rounded(0.5f, 0.5f, 0.17f, 0.92f, 0.08f, Color::white(), -45.0f);
    return icon;
}

IconBuilder Check()
{
    IconBuilder icon;
    // An angle of 45 tips the short stroke's top to the left and -35 the long one's to the right,
    // so they overlap near the bottom.
    icon.Rounded(0.34f, 0.42f, 0.17f, 0.44f, 0.08f, Color::white(), 45.0f);
    icon.Rounded(0.6f, 0.52f, 0.17f, 0.8f, 0.08f, Color::white(), -35.0f);
    return icon;
}

IconBuilder Speaker(bool aIsOn)
{
    IconBuilder icon;
    // The spike's tip points left into the box and its wide base faces right, which together read
    // as a loudspeaker.
    icon.Rounded(0.22f, 0.5f, 0.2f, 0.34f, 0.04f).Spike(0.32f, 0.5f, 0.72f, 0.34f, 180.0f);
    if (aIsOn) {
        // Both waves share one centre. The wider one gets 5 pieces instead of 3, since straight
        // pieces look more angular on a larger radius.
        icon.Arc(0.44f, 0.5f, 0.2f, 0.08f, -45.0f, 45.0f, 3).Arc(0.44f, 0.5f, 0.36f, 0.08f, -45.0f, 45.0f, 5);
        return icon;
    }
    icon.Rounded(0.74f, 0.5f, 0.1f, 0.46f, 0.05f, Color::white(), 45.0f).Rounded(0.74f, 0.5f, 0.1f, 0.46f, 0.05f, Color::white(), -45.0f);
    return icon;
}

IconBuilder Vibration(bool aIsOn)
{
    IconBuilder icon;
    icon.Rounded(0.5f, 0.5f, 0.38f, 0.7f, 0.08f).Rounded(0.5f, 0.53f, 0.28f, 0.5f, 0.03f, Shade(0.35f));
    if (aIsOn) {
        for (const float x : {0.16f, 0.84f}) {
            // Mirrors the marks: on the left the upper one turns by 25 and the lower by -25, so
            // they nearly meet on the side towards the phone; on the right the signs swap.
            const float lean = x < 0.5f ? 1.0f : -1.0f;
            icon.Rounded(x, 0.59f, 0.06f, 0.16f, 0.03f, Color::white(), 25.0f * lean);
            icon.Rounded(x, 0.41f, 0.06f, 0.16f, 0.03f, Color::white(), -25.0f * lean);
        }
        return icon;
    }
    icon.Rounded(0.5f, 0.5f, 0.08f, 1.0f, 0.04f, Color::white(), 45.0f);
    return icon;
}

IconBuilder Fullscreen(bool aIsOn)
{
    IconBuilder icon;
    // The dark panel is centred at 0.45, below the middle of the window, which leaves 0.15 free at
    // the top for the title bar but only 0.05 at the bottom.
    if (!aIsOn) {
        // A window with its title bar.
        icon.Rounded(0.5f, 0.5f, 0.8f, 0.64f, 0.06f).Rect(0.5f, 0.45f, 0.68f, 0.44f, Shade(0.35f));
        return icon;
    }
    // Four corners pointing out.
    for (const float x : {0.0f, 1.0f})
        for (const float y : {0.0f, 1.0f}) {
            // The loop variables hold exactly 0 or 1, so comparing floats for equality is reliable
            // here.
            const float cornerX = x == 0.0f ? 0.14f : 0.86f;
            const float cornerY = y == 0.0f ? 0.14f : 0.86f;
            const float inward = x == 0.0f ? 1.0f : -1.0f;
            const float downward = y == 0.0f ? 1.0f : -1.0f;
            // The signs lead from the corner towards the middle, whichever corner it is. For x = 0
            // and y = 0 the upright bar covers x 0.14 to 0.22 and y 0.14 to 0.44; the flat bar
            // mirrors it, and they share the corner square.
            icon.Rect(cornerX + 0.04f * inward, cornerY + 0.15f * downward, 0.08f, 0.3f);
            icon.Rect(cornerX + 0.15f * inward, cornerY + 0.04f * downward, 0.3f, 0.08f);
        }
    return icon;
}

IconBuilder Restart()
{
    IconBuilder icon;
    // The arc leaves 70 degrees open, from 350 round to 60. The arrow head sits in that gap at
    // about 40 degrees, close to the arc's radius.
    icon.Arc(0.5f, 0.5f, 0.32f, 0.12f, 60.0f, 350.0f, 10).Spike(0.74f, 0.7f, 0.3f, 0.22f, 100.0f);
    return icon;
}

IconBuilder Star(float aShade)
{
    IconBuilder icon;
    for (int point = 0; point < 5; ++point) {
        const float direction = 90.0f + 72.0f * static_cast<float>(point);
        const float radians = direction * Pi / 180.0f;
        // The first point stands upright at 90 degrees, the next at 162. Each spike is centred
        // 0.27 out and 0.4 long, so its tip is 0.47 from the middle and its base 0.07.
        icon.Spike(0.5f + 0.27f * std::cos(radians), 0.5f + 0.27f * std::sin(radians), 0.3f, 0.4f, direction, Shade(aShade));
    }
    // Fills the gaps between the bases of the spikes.
    icon.Disc(0.5f, 0.5f, 0.44f, Shade(aShade));
    return icon;
}

/// A face for a rating from 0 (sad) to 5 (beaming).
IconBuilder Smile(int aRating)
{
    IconBuilder icon;
    const Color feature = Shade(0.3f);
    icon.Disc(0.5f, 0.5f, 0.94f).Ellipse(0.36f, 0.62f, 0.1f, 0.16f, feature).Ellipse(0.64f, 0.62f, 0.1f, 0.16f, feature);
    // Ratings 0 and 1 share a frown: the circle's centre lies low, at 0.12, and only its top is
    // drawn, so the mouth is highest in the middle, at 0.36.
    if (aRating <= 1)
        return icon.Arc(0.5f, 0.12f, 0.24f, 0.07f, 55.0f, 125.0f, 3, feature);
    if (aRating == 2)
        return icon.Rounded(0.5f, 0.32f, 0.36f, 0.07f, 0.035f, feature);
    // Half the width of the smile in degrees, counted from straight down (270). Rating 3 gives 66,
    // so 204 to 336; rating 5 gives 90, the whole lower half circle.
    const float sweep = 30.0f + 12.0f * static_cast<float>(aRating);
    return icon.Arc(0.5f, 0.5f, 0.24f, 0.07f, 270.0f - sweep, 270.0f + sweep, 5, feature);
}

// Owns the text and the parts that a UIIcon merely points at.
struct NamedIcon {
    std::string name;
    IconBuilder icon;
};

// Several names can stand for the same drawing; each gets its own copy. Names should be unique,
// because Find stops at the first match and would never reach a second entry.
std::vector<NamedIcon> BuildIcons()
{
    std::vector<NamedIcon> icons = {
        {"coin", Coin()}, {"cash_icon", Coin()}, {"icon_coin", Coin()}, {"coin_icon", Coin()},
        {"lock", Lock()}, {"icon_drop", DropArrow()},
        {"item_Bakery_Cake", Cake()}, {"item_Bakery_Donut", Donut()}, {"item_Bakery_Cookie", Cookie()},
        {"item_IceCream_Popsicle", Popsicle()}, {"item_IceCream_Cone", Cone()}, {"item_IceCream_Bucket", Bucket()},
        {"item_Juice_Pomegranate", Pomegranate()}, {"item_Juice_Orange", Orange()}, {"item_Juice_Apple", Apple()},
        {"item_Agriculture_Wheat", Wheat()}, {"item_Agriculture_Eggs", Eggs()}, {"item_Agriculture_Flour", Flour()},
        {"item_Agriculture_Dough", Dough()}, {"item_Agriculture_Bread", Bread()}, {"item_Tomato", Tomato()},
        {"item_Butter", Butter()}, {"item_Pizza", Pizza()}, {"item_MilkPack", MilkPack()},
        {"item_TomatoPaste", TomatoPaste()}, {"item_Agriculture_Hay", Hay()},
        {"gear_icon", Gear()}, {"pause_icon", Pause()}, {"play_icon", Play()}, {"close_icon", Cross()},
        {"on_icon", Check()}, {"off_icon", Cross()},
        {"sound_on_icon", Speaker(true)}, {"sound_off_icon", Speaker(false)},
        {"vibration_on_icon", Vibration(true)}, {"vibration_off_icon", Vibration(false)},
        {"fullscreen_on_icon", Fullscreen(true)}, {"fullscreen_off_icon", Fullscreen(false)},
        {"icon_restart", Restart()}, {"restart_icon", Restart()},
        {"star_icon", Star(1.0f)}, {"star_slot_icon", Star(0.4f)},
    };
    // Both ends count: smile_0_icon to smile_5_icon.
    for (int rating = 0; rating <= 5; ++rating)
        icons.push_back({"smile_" + std::to_string(rating) + "_icon", Smile(rating)});
    return icons;
}

// Keeps the owners beside the views into them. A copy of this struct would still view the
// original's strings and parts, and changing named after construction could leave icons dangling.
struct IconTable {
    std::vector<NamedIcon> named = BuildIcons();
    std::vector<UIIcon> icons;

    IconTable()
    {
        icons.reserve(named.size());
        // The reference matters: views taken from a copied entry would dangle after each round.
        // named is already filled here, since members are initialised before the constructor's
        // body.
        for (const NamedIcon& entry : named)
            icons.push_back({entry.name, entry.icon.parts});
    }
};

const IconTable& Table()
{
    // A local static is built once, on first use, and the language makes that safe when several
    // threads arrive together.
    static const IconTable table;
    return table;
}

} // namespace

// A linear search for the exact name, case included. The returned span points into the table, so
// callers need not copy it.
std::span<const UIIconPart> UIIconSet::Find(std::string_view aName) noexcept
{
    for (const UIIcon& icon : Table().icons)
        if (icon.name == aName)
            return icon.parts;
    return {};
}

// The order is that of the list in BuildIcons, with the smiles last.
std::span<const UIIcon> UIIconSet::All() noexcept { return Table().icons; }

} // namespace Engine
