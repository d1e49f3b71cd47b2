// script/classes/math_object.cpp - MathObject, the script class Math: constants, functions and random numbers.
#include "script/classes/math_object.h"

#include "foundation/platform/clock.h"
#include "foundation/value/ext_value.h"
#include "foundation/platform/fp_trap_guard.h"
#include "foundation/math/gaussian_generator.h"
#include "foundation/log/log.h"
#include "foundation/param/param_entry.h"
#include "foundation/math/random_generator.h"
#include "script/classes/vector_object.h"
#include <cmath>
#include <vector>

namespace {

// Implements the script class Math as a table of getters and procedures over one MathObject. The
// constants and the last seed come from that object, while random members draw from process-wide
// generators, so a seed set here reaches beyond this class. Arguments arrive last first, which is
// why two-argument procedures read a[1] before a[0]. Most one-argument functions share a template
// pair: a quick form that accepts only numbers and a full form that converts whatever else it is
// given.
MathObject* math(void* object) { return static_cast<MathObject*>(object); }

void get_pi(void* object, ExtValue* result) { result->setDouble(math(object)->pi); }
void get_twopi(void* object, ExtValue* result) { result->setDouble(math(object)->twopi); }
void get_pi2(void* object, ExtValue* result) { result->setDouble(math(object)->pi2); }
void get_pi4(void* object, ExtValue* result) { result->setDouble(math(object)->pi4); }

// Truncated toward zero; a negative bound gives a value in bound+1..0.
void p_random(void*, ExtValue* a, ExtValue* result) {
  // The product is taken in double and then cut: a draw of 0.75 with bound 10 gives 7.5 and so 7,
  // with bound -10 it gives -7. Bound 0 gives 0.
  double bound = a[0].getInt();
  result->setInt(static_cast<int32_t>(getRandomGenerator().nextUnit() * bound));
}

void get_rnd01(void*, ExtValue* result) { result->setDouble(getRandomGenerator().nextUnit()); }

void p_rndUni(void*, ExtValue* a, ExtValue* result) {
  // For rndUni(2,5) a[1] is the beginning 2 and a[0] the end 5.
  result->setDouble(getRandomGenerator().randomUniform(a[1].getDouble(), a[0].getDouble()));
}

void get_rndGaussStd(void*, ExtValue* result) { result->setDouble(getGaussianGenerator().next()); }

void p_rndGauss(void*, ExtValue* a, ExtValue* result) {
  result->setDouble(getGaussianGenerator().get(a[1].getDouble(), a[0].getDouble()));
}

// Fewer than two numbers describe no interval: the result is then null.
void p_rndCustom(void*, ExtValue* a, ExtValue* result) {
  result->setNull();
  VectorObject* vector = static_cast<VectorObject*>(a[0].getObjectTarget("Vector", true));
  if (!vector) return;
  if (vector->size() < 2) {
    logPrintf("Math", "rndCustom", LOG_WARN, "At least one interval (2 numbers) expected, %d number(s) found",
              vector->size());
    return;
  }
  // The generator takes a flat table: the interval count, the numbers, then a closing 0. For
  // [-10,-1,-1,1,1,10] n is 6 and the table is 3,-10,-1,-1,1,1,10,0, which is n + 2 entries.
  int n = vector->size();
  std::vector<double> table;
  table.reserve(n + 2);
  // Integer division: with an odd count such as 5 the table announces 2 intervals, and the fifth
  // number is copied but belongs to no pair.
  table.push_back(n / 2);
  for (int k = 0; k < n; k++) {
    const ExtValue* element = vector->element(k);
    // An empty slot goes through the conversion of a default ExtValue, so it behaves as a null
    // value would, not as a number written here.
    table.push_back(element ? element->getDouble() : ExtValue().getDouble());
  }
  table.push_back(0.0);
  result->setDouble(getRandomGenerator().randomFromIntervals(table.data(), static_cast<int>(table.size())));
}

// Gives the stored copy: 0 until a seed is set or randomize is called, whatever state the
// generator is in.
void get_seed(void* object, ExtValue* result) { result->setInt(math(object)->seed); }

// Reports a change even for the same seed: the generator restarts either way.
int set_seed(void* object, const ExtValue* value) {
  math(object)->seed = value->getInt();
  // The generator takes the same 32 bits unsigned: seed -1 is passed as 4294967295, while reading
  // Math.seed still gives -1.
  getRandomGenerator().setSeed(static_cast<uint32_t>(math(object)->seed));
  return PSET_CHANGED;
}

void p_randomize(void* object, ExtValue*, ExtValue* result) {
  // Keeps the value the generator returned, so Math.seed does not go on showing the previous
  // assignment. A value above 2147483647 reads as negative in scripts.
  math(object)->seed = static_cast<int32_t>(getRandomGenerator().randomize());
  result->setNull();
}

void get_time(void*, ExtValue* result) { result->setDouble(getWallTime()); }

// A number argument needs no conversion, which may log.
template <double (*function)(double)>
bool quick_function(void*, ExtValue* a, ExtValue* result) {
  ExtValueType type = a[0].getType();
  // False means "not handled": result is untouched and the caller has to take the full form.
  if (type != TypeInt && type != TypeFloat) return false;
  result->setDouble(function(type == TypeInt ? a[0].asInt() : a[0].asDouble()));
  return true;
}

template <double (*function)(double)>
void p_function(void* object, ExtValue* a, ExtValue* result) {
  // Stands on its own, so it is correct whether or not the quick form was tried before. Types
  // other than int and float end in getDouble, with whatever conversion that involves.
  if (!quick_function<function>(object, a, result)) result->setDouble(function(a[0].getDouble()));
}

// Puts both forms into one table cell, e.g. oneArgument<sine>. It has to be constexpr because
// mathTable is.
template <double (*function)(double)>
constexpr ParamFunction oneArgument{p_function<function>, quick_function<function>};

template <double (*function)(double, double)>
void p_function2(void*, ExtValue* a, ExtValue* result) {
  // Restores the script's order: for pow(2,3) a[1] is 2 and a[0] is 3, so power(2,3) gives 8.
  result->setDouble(function(a[1].getDouble(), a[0].getDouble()));
}

// Plain function pointers: the <cmath> names are overloaded.
double absolute(double x) { return std::fabs(x); }
double sine(double x) { return std::sin(x); }
double cosine(double x) { return std::cos(x); }
double tangent(double x) { return std::tan(x); }
double arcSine(double x) { return std::asin(x); }
double arcCosine(double x) { return std::acos(x); }
double arcTangent(double x) { return std::atan(x); }
double exponent(double x) { return std::exp(x); }
// Only the poles raise divide-by-zero, so only they hold the trap off: the
// common path pays for no change of the floating-point environment.
double logarithm(double x) {
  // Negative zero compares equal to 0 and takes the guarded path as well; NaN compares unequal and
  // goes straight to the library.
  if (x != 0) return std::log(x);
  // Must stay in scope over the return: the logarithm is computed before the guard is destroyed.
  FPTrapGuard guard;
  return std::log(x);
}
double squareRoot(double x) { return std::sqrt(x); }
double arcTangent2(double y, double x) { return std::atan2(y, x); }
double power(double a, double b) {
  // Written as !(b < 0) so that a NaN exponent takes the direct path. pow(0,2) is direct too;
  // pow(0,-1) is a pole and goes on to the guard.
  if (a != 0 || !(b < 0)) return std::pow(a, b);
  FPTrapGuard guard;
  return std::pow(a, b);
}

void p_sign(void*, ExtValue* a, ExtValue* result) {
  double x = a[0].getDouble();
  // Decided on the double, so 0.5 gives 1 and not 0. NaN fails both comparisons and gives 0.
  result->setInt(x > 0 ? 1 : x < 0 ? -1 : 0);
}

void p_sigmoid(void*, ExtValue* a, ExtValue* result) {
  double x = a[0].getDouble();
  // For very negative x, such as -1000, exp(-x) would overflow. At -30 the formula is already
  // within about 2e-13 of -1, so the cut is hardly visible. x = 0 gives 2/2 - 1 = 0.
  result->setDouble(x < -30 ? -1.0 : 2 / (std::exp(-x) + 1) - 1);
}

void p_min(void*, ExtValue* a, ExtValue* result) {
  const ExtValue& first = a[1];
  const ExtValue& second = a[0];
  // One float is enough to compare as doubles: min(2,2.5) gives the float 2.0, while min(2,3)
  // gives the int 2.
  if (first.getType() == TypeFloat || second.getType() == TypeFloat) {
    double x = first.getDouble(), y = second.getDouble();
    // A NaN makes the comparison false, so the second argument is the result: min(NaN,1) is 1, but
    // min(1,NaN) is NaN.
    result->setDouble(x < y ? x : y);
  } else {
    // Any pair without a float lands here, so values of other types are converted to int and the
    // result is an int.
    int32_t x = first.getInt(), y = second.getInt();
    result->setInt(y < x ? y : x);
  }
}

// Follows the type rule of p_min, and on NaN likewise returns the second argument.
void p_max(void*, ExtValue* a, ExtValue* result) {
  const ExtValue& first = a[1];
  const ExtValue& second = a[0];
  if (first.getType() == TypeFloat || second.getType() == TypeFloat) {
    double x = first.getDouble(), y = second.getDouble();
    result->setDouble(x > y ? x : y);
  } else {
    int32_t x = first.getInt(), y = second.getInt();
    result->setInt(x < y ? y : x);
  }
}

// The 29 in the first row counts the member rows up to the closing null row and must change with
// them.
constexpr ParamEntry mathTable[] = {
    {"Math", 1, 29, "Math", "Mathematical functions library.", 0, nullptr, nullptr, nullptr},
    {"pi", 0, PARAM_READONLY, "pi ~ 3.14", "f", 0, get_pi, nullptr, nullptr},
    {"twopi", 0, PARAM_READONLY, "2*pi ~ 6.28", "f", 0, get_twopi, nullptr, nullptr},
    {"pi2", 0, PARAM_READONLY, "pi/2 ~ 1.57", "f", 0, get_pi2, nullptr, nullptr},
    {"pi4", 0, PARAM_READONLY, "pi/4 ~ 0.78", "f", 0, get_pi4, nullptr, nullptr},
    {"random", 0, 0, "integer random number", "p d(d num)", 0, p_random, nullptr, "0..num-1"},
    {"rnd01", 0, PARAM_READONLY, "random number [0..1)", "f", 0, get_rnd01, nullptr, nullptr},
    {"rndUni", 0, 0, "random number (uniform distribution)", "p f(f begin,f end)", 0, p_rndUni, nullptr,
     "[begin..end)"},
    {"rndGaussStd", 0, PARAM_READONLY, "random number (normal distribution)", "f", 0, get_rndGaussStd, nullptr,
     nullptr},
    {"rndGauss", 0, 0, "random number (selectable std.dev.)", "p f(f mean,f standard deviation)", 0, p_rndGauss,
     nullptr, "rndGaussStd is rndGauss(0,1)"},
    {"rndCustom", 0, 0, "random number", "p f(oVector)", 0, p_rndCustom, nullptr,
     "the parameter describes the desired random distribution, being a sum of uniform distributions, eg. "
     "rndCustom([-10,-1, -1,1, 1,10]) defines 3 uniform distribution intervals [-1,10) [-1,1), [1,10)"},
    {"seed", 0, 0, "random seed", "d", 0, get_seed, set_seed,
     "Random number generator seed.\n"
     "Note: Math.seed influences all further random activity in the simulator, not just the results of "
     "functions in this class.\n"
     "Note #2: When read, the value behaves just like a regular variable that stores the previously assigned "
     "value. It does NOT reflect the internal random generator seed that changes every time a random number has "
     "been generated."},
    {"randomize", 0, 0, "set random seed", "p", 0, p_randomize, nullptr,
     "Set random seed for the random number generator."},
    {"time", 0, PARAM_READONLY, "current time", "f", 0, get_time, nullptr,
     "Number of seconds since the Epoch (00:00:00 UTC/GMT, January 1, 1970)"},
    {"abs", 0, 0, "absolute value", "p f(f)", 0, oneArgument<absolute>, nullptr, nullptr},
    {"sign", 0, 0, "sign (-1, 0 or 1)", "p d(f)", 0, p_sign, nullptr, nullptr},
    {"sin", 0, 0, "sinus", "p f(f)", 0, oneArgument<sine>, nullptr, nullptr},
    {"cos", 0, 0, "cosinus", "p f(f)", 0, oneArgument<cosine>, nullptr, nullptr},
    {"tan", 0, 0, "tangent", "p f(f)", 0, oneArgument<tangent>, nullptr, nullptr},
    {"asin", 0, 0, "arc sinus", "p f(f)", 0, oneArgument<arcSine>, nullptr, nullptr},
    {"acos", 0, 0, "arc cosinus", "p f(f)", 0, oneArgument<arcCosine>, nullptr, nullptr},
    {"atan", 0, 0, "arc tangent", "p f(f)", 0, oneArgument<arcTangent>, nullptr, nullptr},
    {"atan2", 0, 0, "arc tangent of y/x", "p f(f y,f x)", 0, p_function2<arcTangent2>, nullptr, nullptr},
    {"pow", 0, 0, "power, a^b", "p f(f a,f b)", 0, p_function2<power>, nullptr, nullptr},
    {"exp", 0, 0, "exponent", "p f(f)", 0, oneArgument<exponent>, nullptr, nullptr},
    {"log", 0, 0, "logarithm; base = e", "p f(f)", 0, oneArgument<logarithm>, nullptr, nullptr},
    {"sqrt", 0, 0, "square root", "p f(f)", 0, oneArgument<squareRoot>, nullptr, nullptr},
    {"sigmoid", 0, 0, "sigmoid function = 2/(1+exp(-x))-1", "p f(f)", 0, p_sigmoid, nullptr, nullptr},
    {"min", 0, 0, "minimum", "p x(x,x)", 0, p_min, nullptr, nullptr},
    {"max", 0, 0, "maximum", "p x(x,x)", 0, p_max, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(mathTable));

}  // namespace

// Hands Param the MathObject address, the type that math() casts back to. The base is built before
// the fields, so at that moment the constants are not yet set.
MathObject::MathObject()
    : Param(mathTable, this),
      twopi(6.283185307179586),
      pi(3.141592653589793),
      pi2(1.5707963267948966),
      pi4(0.7853981633974483) {}

