#pragma once
// The water retention curve theta(h) and the unsaturated conductivity K(h) of
// a soil building block after van Genuchten and Mualem, so an editor can draw
// them while the parameters are typed and a mistyped n or alpha shows at once.
//
//   m  = 1 - 1/n
//   Se = (1 + (alpha |h|)^n)^-m
//   theta = thetaRes + (thetaSat - thetaRes) Se
//   K  = KSat Se^lambda (1 - (1 - Se^(1/m))^m)^2
//
// h in cm (its sign is ignored), alpha in cm-1, K in the unit of KSat (m d-1).
//
//   TVanGenuchten parameters = VanGenuchtenOfRow(blocks);
//   if (const QString why = RetentionCurveProblem(parameters); why.isEmpty())
//       const QList<TRetentionPoint> points = TRetentionCurve(parameters).Sample(61, 1, 1e6);

#include <QList>
#include <QString>

#include <optional>

class TTableDataset;

struct TVanGenuchten {
    std::optional<double> ThetaSat;
    std::optional<double> ThetaRes;
    std::optional<double> Alpha;
    std::optional<double> N;
    std::optional<double> KSat;
    std::optional<double> Lambda;
};

struct TRetentionPoint {
    double Head; // |h| in cm
    double Theta;
    double Conductivity;
};

// The parameters of the current row of SOILBUILDINGBLOCKS (ALPHA is alpha dry); NULL columns stay empty.
TVanGenuchten VanGenuchtenOfRow(const TTableDataset &aBlocks);

// Why these parameters give no curve, in the user's words ("n (-) must be greater than 1."); empty when
// they give one.
QString RetentionCurveProblem(const TVanGenuchten &aParameters);

class TRetentionCurve
{
public:
    // aParameters must pass RetentionCurveProblem (programming error otherwise).
    explicit TRetentionCurve(const TVanGenuchten &aParameters);

    double Saturation(double aHead) const;
    double Theta(double aHead) const;
    double Conductivity(double aHead) const;
    // aPoints heads spaced evenly on a log scale from aFrom to aTo (both > 0).
    QList<TRetentionPoint> Sample(int aPoints, double aFrom, double aTo) const;

private:
    double FThetaSat;
    double FThetaRes;
    double FAlpha;
    double FN;
    double FM;
    double FKSat;
    double FLambda;
};
