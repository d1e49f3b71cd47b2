// model/auto_name.h - pronounceable names made from genotypes, with a body-and-brain suffix.
#pragma once

#include "foundation/text/sstring.h"

class Model;

// The name part made from a genotype text: three to six letters, the first
// upper-cased; empty for a null or empty text. The same text gives the same name.
SString makeAutoName(const char* genes);
// The name of the Model's source genes, then a blank and the feature suffix
// (Part masses and Neuro input counts) when the suffix is not empty.
SString makeAutoName(const Model& model);
// The name of the Model's source genes without the suffix.
SString makeAutoNameWithoutSuffix(const Model& model);
// The suffix alone; empty for a Model without Parts and Neuros.
SString makeAutoNameSuffix(const Model& model);
