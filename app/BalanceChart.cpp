/*
 * Builds the chart as one string of SVG, appended piece by piece in drawing order, so later shapes
 * cover earlier ones. Svg first scans every run for the largest time, area count and money, and
 * from them fixes one Panel for areas and one for money, which the helpers use to turn data into
 * pixels. For each variant the thin lines per run go down first and the median with its band on
 * top; the first variant's purchase names and the legend come last. Report times are in seconds
 * and panel times in minutes, so the helpers convert by 60.
 */
#include "app/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// Sizes in SVG units. The margins leave each panel a plot of 900 by 332: 1000 - 72 - 28 across and
// 440 - 56 - 52 down.
constexpr double kWidth = 1000.0;
constexpr double kPanelHeight = 440.0;
constexpr double kLeft = 72.0;
constexpr double kRight = 28.0;
constexpr double kTop = 56.0;
constexpr double kBottom = 52.0;
constexpr int kSamples = 240;
constexpr const char* kColours[] = {"#2f6fdf", "#e0562b", "#2a9d55", "#9b4fd0", "#c99a06", "#1f9fb0"};

const char* ColourOf(size_t aVariant) { return kColours[aVariant % std::size(kColours)]; }

// Serves both element text and double-quoted attributes, hence the quote. One pass over the input
// keeps the & of an added entity from being escaped again.
std::string Escaped(const std::string& aText)
{
    std::string escaped;
    for (const char c : aText) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string Number(double aValue)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", aValue);
    return text;
}

/// A round step for axis ticks: about aCount ticks over aRange.
double TickStep(double aRange, int aCount)
{
    // For a range of 45 and 10 ticks raw is 4.5, power is 1 and the step is 5; for 1050 and 6 raw
    // is 175, power is 100 and the step is 200. The floor of 1e-9 keeps the logarithm defined for
    // an empty range.
    const double raw = aRange / aCount;
    const double power = std::pow(10.0, std::floor(std::log10(std::max(raw, 1e-9))));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (raw <= factor * power)
            return factor * power;
    return 10.0 * power;
}

/// Maps data to one panel's pixels.
struct Panel {
    double top = 0.0;
    double maxMinutes = 1.0;
    double maxValue = 1.0;

    // maxMinutes and maxValue are divisors and must be above zero, which Svg's starting maxima
    // ensure. With maxMinutes 60, minute 30 lands at 72 + 450 = 522.
    [[nodiscard]] double X(double aMinutes) const { return kLeft + aMinutes / maxMinutes * (kWidth - kLeft - kRight); }
    [[nodiscard]] double Y(double aValue) const
    {
        const double height = kPanelHeight - kTop - kBottom;
        // SVG's y grows downwards, so the value is subtracted: in the upper panel 0 sits at 388
        // and maxValue at 56.
        return top + kTop + height - aValue / maxValue * height;
    }
    [[nodiscard]] std::string Point(double aMinutes, double aValue) const { return Number(X(aMinutes)) + "," + Number(Y(aValue)) + " "; }
};

void Axes(std::string& aSvg, const Panel& aPanel, const std::string& aTitle, const std::string& aValueName)
{
    aSvg += "<text x=\"" + Number(kLeft) + "\" y=\"" + Number(aPanel.top + 30) + "\" class=\"title\">" + Escaped(aTitle) + "</text>\n";
    const double minuteStep = TickStep(aPanel.maxMinutes, 10);
    // The small allowance keeps the last grid line when repeated addition ends just above the
    // maximum.
    for (double minute = 0.0; minute <= aPanel.maxMinutes + 1e-9; minute += minuteStep) {
        aSvg += "<line class=\"grid\" x1=\"" + Number(aPanel.X(minute)) + "\" y1=\"" + Number(aPanel.Y(0)) + "\" x2=\""
                + Number(aPanel.X(minute)) + "\" y2=\"" + Number(aPanel.Y(aPanel.maxValue)) + "\"/>\n";
        aSvg += "<text class=\"tick\" text-anchor=\"middle\" x=\"" + Number(aPanel.X(minute)) + "\" y=\""
                + Number(aPanel.Y(0) + 16) + "\">" + Number(minute).substr(0, Number(minute).size() - 2) + "</text>\n";
    }
    const double valueStep = TickStep(aPanel.maxValue, 6);
    for (double value = 0.0; value <= aPanel.maxValue + 1e-9; value += valueStep) {
        aSvg += "<line class=\"grid\" x1=\"" + Number(aPanel.X(0)) + "\" y1=\"" + Number(aPanel.Y(value)) + "\" x2=\""
                + Number(aPanel.X(aPanel.maxMinutes)) + "\" y2=\"" + Number(aPanel.Y(value)) + "\"/>\n";
        char label[32];
        std::snprintf(label, sizeof label, "%.0f", value);
        aSvg += "<text class=\"tick\" text-anchor=\"end\" x=\"" + Number(kLeft - 6) + "\" y=\"" + Number(aPanel.Y(value) + 4)
                + "\">" + label + "</text>\n";
    }
    aSvg += "<text class=\"axis\" text-anchor=\"middle\" x=\"" + Number((kLeft + kWidth - kRight) / 2) + "\" y=\""
            + Number(aPanel.top + kPanelHeight - 12) + "\">simulated minutes</text>\n";
    aSvg += "<text class=\"axis\" text-anchor=\"middle\" transform=\"translate(18," + Number(aPanel.Y(aPanel.maxValue / 2))
            + ") rotate(-90)\">" + Escaped(aValueName) + "</text>\n";
}

/// The median polyline and the 10th–90th band of aValueAt(run, minutes) over aRuns.
/// With aIsHeldAfterEnd a run counts with its last value after it ended (a bought stage stays
/// bought); without it only the runs still going count, and the lines end with the last run.
void MedianAndBand(std::string& aSvg, const Panel& aPanel, const std::vector<AutoplayReport>& aRuns, const char* aColour,
                   const std::function<double(const AutoplayReport&, double)>& aValueAt, bool aIsHeldAfterEnd)
{
    if (aRuns.empty())
        return;
    std::string median;
    std::string upper;
    std::string lower;
    std::vector<double> values;
    values.reserve(aRuns.size());
    // Takes 241 evenly spaced moments, both ends included; for a 60-minute chart they are 15
    // seconds apart.
    for (int i = 0; i <= kSamples; ++i) {
        const double minutes = aPanel.maxMinutes * i / kSamples;
        values.clear();
        for (const AutoplayReport& run : aRuns)
            if (aIsHeldAfterEnd || run.simulatedSeconds >= minutes * 60.0)
                values.push_back(aValueAt(run, minutes));
        // Time only grows, so once no run reaches a moment none reaches a later one.
        if (values.empty())
            break;
        median += aPanel.Point(minutes, SweepMath::Quantile(values, 0.5));
        upper += aPanel.Point(minutes, SweepMath::Quantile(values, 0.9));
        // Put in front, so the lower edge runs right to left; upper followed by lower then traces
        // one closed outline for the polygon.
        lower = aPanel.Point(minutes, SweepMath::Quantile(values, 0.1)) + lower;
    }
    aSvg += std::string("<polygon class=\"band\" fill=\"") + aColour + "\" points=\"" + upper + lower + "\"/>\n";
    aSvg += std::string("<polyline class=\"median\" stroke=\"") + aColour + "\" points=\"" + median + "\"/>\n";
}

double AreasAt(const AutoplayReport& aRun, double aMinutes)
{
    const double seconds = aMinutes * 60.0;
    // A purchase at exactly aMinutes counts. Past the run's end the count stays at its final
    // value, as the held band in Svg needs.
    return static_cast<double>(std::count_if(aRun.unlocks.begin(), aRun.unlocks.end(),
                                             [&](const AutoplayUnlock& aUnlock) { return aUnlock.time <= seconds; }));
}

double MoneyAt(const AutoplayReport& aRun, double aMinutes)
{
    // Sample i is the money after minute i + 1; the run starts from the first sample's level.
    if (aRun.moneyCurve.empty())
        return aRun.money;
    // Interpolates between samples: for 100, 160, 220 minute 2.5 gives index 1.5 and so 190. The
    // clamp holds the first sample before minute 1 and the last beyond the end.
    const double index = std::clamp(aMinutes - 1.0, 0.0, static_cast<double>(aRun.moneyCurve.size() - 1));
    const auto below = static_cast<size_t>(index);
    const size_t above = std::min(below + 1, aRun.moneyCurve.size() - 1);
    return aRun.moneyCurve[below] + (aRun.moneyCurve[above] - aRun.moneyCurve[below]) * (index - static_cast<double>(below));
}

void AreaLines(std::string& aSvg, const Panel& aPanel, const SweepVariant& aVariant, const char* aColour)
{
    for (const AutoplayReport& run : aVariant.runs) {
        std::string points = aPanel.Point(0, 0);
        int bought = 0;
        for (const AutoplayUnlock& unlock : run.unlocks) {
            // Two points at the same time make a step: along at the old count, then straight up.
            // The unlocks must be in time order, or the line would run backwards.
            points += aPanel.Point(unlock.time / 60.0, bought);
            points += aPanel.Point(unlock.time / 60.0, ++bought);
        }
        points += aPanel.Point(run.simulatedSeconds / 60.0, bought);
        aSvg += std::string("<polyline class=\"seed\" data-seed=\"") + std::to_string(run.seed) + "\" stroke=\"" + aColour
                + "\" points=\"" + points + "\"/>\n";
    }
}

void MoneyLines(std::string& aSvg, const Panel& aPanel, const SweepVariant& aVariant, const char* aColour)
{
    for (const AutoplayReport& run : aVariant.runs) {
        std::string points;
        for (size_t i = 0; i < run.moneyCurve.size(); ++i)
            points += aPanel.Point(static_cast<double>(i + 1), run.moneyCurve[i]);
        // A run shorter than one minute has no samples and gets a level line at its final money.
        if (points.empty())
            points = aPanel.Point(0, run.money) + aPanel.Point(run.simulatedSeconds / 60.0, run.money);
        aSvg += std::string("<polyline class=\"money-seed\" data-seed=\"") + std::to_string(run.seed) + "\" stroke=\""
                + aColour + "\" points=\"" + points + "\"/>\n";
    }
}

/// The purchases' names where the median run makes them.
void PurchaseNames(std::string& aSvg, const Panel& aPanel, const SweepVariant& aVariant)
{
    std::map<std::string, std::vector<double>> times;
    for (const AutoplayReport& run : aVariant.runs)
        for (const AutoplayUnlock& unlock : run.unlocks)
            times[unlock.name].push_back(unlock.time);
    std::vector<std::pair<double, std::string>> names;
    for (const auto& [name, when] : times)
        names.emplace_back(SweepMath::Quantile(when, 0.5), name);
    // Order by median time gives each name its place on the stair: the name at index i sits at a
    // height of i + 1 areas, even when names before it are left out.
    std::sort(names.begin(), names.end());
    // Names closer than a line's height are left out, so the ones shown stay readable.
    constexpr double kSpacing = 9.0;
    // Starts far enough left for the first name to be shown. Later ones are measured from the last
    // name drawn: of names at 100, 105 and 112, only 105 is dropped.
    double lastX = -kSpacing;
    for (size_t i = 0; i < names.size(); ++i) {
        const double x = aPanel.X(names[i].first / 60.0);
        const double y = aPanel.Y(static_cast<double>(i + 1)) - 6.0;
        if (x - lastX < kSpacing)
            continue;
        lastX = x;
        aSvg += "<text class=\"purchase\" transform=\"translate(" + Number(x) + "," + Number(y) + ") rotate(-55)\">"
                + Escaped(names[i].second) + "</text>\n";
    }
}

void Legend(std::string& aSvg, const std::vector<SweepVariant>& aVariants)
{
    double x = kWidth - kRight;
    for (size_t v = aVariants.size(); v-- > 0;) {
        const std::string label = Escaped(aVariants[v].name) + " (" + std::to_string(aVariants[v].runs.size()) + " seeds)";
        // Text width is estimated at 7 units a character plus 14 for the colour box: "base (20
        // seeds)" has 15 characters and moves x from 972 to 853.
        x -= 14.0 + 7.0 * static_cast<double>(label.size());
        aSvg += "<rect x=\"" + Number(x) + "\" y=\"20\" width=\"10\" height=\"10\" fill=\"" + ColourOf(v) + "\"/>\n";
        aSvg += "<text class=\"legend\" x=\"" + Number(x + 14) + "\" y=\"29\">" + label + "</text>\n";
    }
}

} // namespace

std::string BalanceChart::Svg(const std::vector<SweepVariant>& aVariants)
{
    // Lower limits for the scales, so short or empty sweeps still give panels with nonzero ranges.
    double maxSeconds = 60.0;
    double maxAreas = 1.0;
    double maxMoney = 100.0;
    for (const SweepVariant& variant : aVariants)
        for (const AutoplayReport& run : variant.runs) {
            maxSeconds = std::max(maxSeconds, run.simulatedSeconds);
            maxAreas = std::max(maxAreas, static_cast<double>(run.areasTotal));
            for (const int money : run.moneyCurve)
                maxMoney = std::max(maxMoney, static_cast<double>(money));
        }
    // Rounds up to a multiple of five minutes: 754 seconds are 12.57 minutes and give 15. Both
    // panels share it, so a moment has the same x in each.
    const double maxMinutes = std::ceil(maxSeconds / 60.0 / 5.0) * 5.0;
    const Panel areas{0.0, maxMinutes, maxAreas};
    const Panel money{kPanelHeight, maxMinutes, maxMoney * 1.05};

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
                      + Number(kWidth) + "\" height=\"" + Number(2 * kPanelHeight) + "\" viewBox=\"0 0 " + Number(kWidth)
                      + " " + Number(2 * kPanelHeight) + "\">\n";
    svg += "<style>text{font-family:sans-serif;fill:#333}.title{font-size:16px;font-weight:bold}.tick,.axis{font-size:11px}"
           ".legend{font-size:12px}.purchase{font-size:8px;fill:#555}.grid{stroke:#e4e4e4;stroke-width:1}"
           "polyline{fill:none}.seed,.money-seed{stroke-width:0.7;stroke-opacity:0.35}.median{stroke-width:2.4}"
           ".band{fill-opacity:0.16;stroke:none}</style>\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    Axes(svg, areas, "Areas bought against simulated time", "areas bought");
    Axes(svg, money, "Money against simulated time", "money");
    for (size_t v = 0; v < aVariants.size(); ++v) {
        svg += "<g class=\"variant\" data-variant=\"" + Escaped(aVariants[v].name) + "\">\n";
        AreaLines(svg, areas, aVariants[v], ColourOf(v));
        MedianAndBand(svg, areas, aVariants[v].runs, ColourOf(v), AreasAt, true);
        MoneyLines(svg, money, aVariants[v], ColourOf(v));
        MedianAndBand(svg, money, aVariants[v].runs, ColourOf(v), MoneyAt, false);
        svg += "</g>\n";
    }
    if (!aVariants.empty())
        PurchaseNames(svg, areas, aVariants.front());
    Legend(svg, aVariants);
    svg += "</svg>\n";
    return svg;
}
