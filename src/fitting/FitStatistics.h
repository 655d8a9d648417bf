#pragma once
// The statistics of a least-squares fit from the Jacobian at the optimum (linearised, as every
// nonlinear regression program reports them):
//
//   s2 = RSS / (n - p),  C = s2 (J'J)^-1,  SE_i = sqrt(C_ii),  95 % interval b_i +- t(0.975, n - p) SE_i,
//   correlation C_ij / (SE_i SE_j)
//
// A parameter fitted on a log scale gets its interval on that scale, b_i exp(+-t SE_i / b_i) (the
// standard error of ln b_i is SE_i / b_i): a half-life or a sorption coefficient stays positive, and
// the interval is as wide in factors on either side, as the fit itself sees it.
//
// with J the derivatives of the weighted residuals by the natural parameter values. A Jacobian
// whose columns are (nearly) dependent, or a parameter the residuals do not depend on, gives no
// standard errors: the parameters cannot be identified from these data.
//
// The chi-square error level of a group of observations (one quantity and substance) is the
// smallest relative error (% of the group's mean observed value) at which the chi-square test of
// the fit passes at 5 %: 100 sqrt(sum (predicted - observed)^2 / chi2(0.95, n - p)) / mean(observed).

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

struct TFitStatisticsInput {
    std::vector<double> Estimates;             // natural values, p
    std::vector<std::vector<double>> Jacobian; // n rows of p: d(weighted residual)/d(value)
    std::vector<double> Residuals;             // weighted, n
    std::vector<bool> LogScale;                // p, or empty: none fitted on a log scale
};

struct TParameterStatistics {
    double Estimate = 0;
    double StandardError = 0; // NaN when not identified
    double Lower95 = 0, Upper95 = 0;
};

struct TFitStatistics {
    int Observations = 0;
    int DegreesOfFreedom = 0;
    double ResidualSumOfSquares = 0; // weighted
    bool Identified = false;
    double ConditionNumber = 0;             // of the column-scaled Jacobian
    std::vector<int> InsensitiveParameters; // columns without any effect on the residuals
    std::vector<TParameterStatistics> Parameters;
    std::vector<std::vector<double>> Correlation; // p x p; NaN when not identified
};

// Raises EAssertionFailed unless there are more observations than parameters.
TFitStatistics ComputeFitStatistics(const TFitStatisticsInput &aInput);

// The chi-square error level (%) of observations with these predicted values, p fitted parameters;
// NaN when there are no more observations than parameters or their mean is 0.
double ChiSquareErrorLevel(const std::vector<double> &aObserved, const std::vector<double> &aPredicted,
                           int aParameters);
