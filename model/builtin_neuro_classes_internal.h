// model/builtin_neuro_classes_internal.h - the built-in neuron classes that every library starts with.
#pragma once

class NeuroClassLibrary;

// Adds the 25 built-in classes in their fixed order (icons and tables static, not owned).
void addBuiltinNeuroClasses(NeuroClassLibrary& library);
