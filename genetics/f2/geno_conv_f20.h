// genetics/f2/geno_conv_f20.h - GenoConv_f20, the converter of the similarity encoding f2 into f0.
//
// The body follows from the nearness of handles: starting from the closest
// pair of joints, each further joint hangs a new part on the existing part
// nearest to one of its handles; neurons sit on the nearest part or joint and
// connections join the nearest neurons that can take them. The part tree is
// laid out in 3D by spreading each part's joints around it.
#pragma once

#include "genetics/f2/f2_elements.h"
#include "genetics/f2/geno_f2.h"
#include "model/geno_converter.h"
#include <vector>

class GenoConv_f20 : public GenoConverter {
 public:
  GenoConv_f20();

  // The f0 text; empty for a genotype that fails the f2 check. With a map,
  // each joint, neuron and connection line maps back to its genotype line.
  SString convert(const SString& genes, MultiMap* map, bool checkpoints) override;

  // Euclidean distance in the similarity space.
  static double handleDistance(const std::vector<double>& a, const std::vector<double>& b);
  // Rotates v about the y axis by a2, then about the z axis by a1.
  static void rotateDirection(double v[3], double a1, double a2);

 private:
  void parse(char* text);
  void parseElement(char* line, int rangeBegin, int rangeEnd);
  void parseJointProperties(f2_Joint& joint, char* rest);
  void parseNeuronProperties(f2_Neuron& neuron, char* rest);
  void parseConnectionProperties(f2_Connection& connection, char* rest);
  void buildParts();
  void attachNeurons();
  void placeParts();
  SString writeF0(MultiMap* map);
  void clearElements();

  Geno_f2 checker;
  int dimensions = 0;
  std::vector<f2_Part> parts;
  std::vector<f2_Joint> joints;
  std::vector<f2_Neuron> neurons;
  std::vector<f2_Connection> connections;
};
