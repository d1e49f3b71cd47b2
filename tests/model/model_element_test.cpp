// tests/model/model_element_test.cpp - tests of ModelElement, the common base of Part, Joint and Neuro.
#include "model/model_element.h"

#include "model/model.h"
#include <gtest/gtest.h>

TEST(ModelElement, InfoKeys) {
  Part p;
  p.setInfo("a", SString("1"));
  p.setInfo("b", 2);
  EXPECT_EQ(p.info, "a=1,b=2");
  EXPECT_EQ(p.getInfo("b"), "2");
  EXPECT_EQ(p.getInfo("c"), "");
  // A default SString removes the key instead of leaving "b=" behind.
  p.setInfo("b", SString());
  EXPECT_EQ(p.info, "a=1");
  p.setInfo("r", 0.5);
  EXPECT_EQ(p.info, "a=1,r=0.5");
}

TEST(ModelElement, MappingMarksTheOwner) {
  Model m;
  m.open();
  Part* p = m.addPart(new Part);
  p->addMapping(3, 5);
  // Adjoining ranges merge: 3-5 and 6-8 become 3-8.
  p->addMapping(MultiRange(6, 8));
  EXPECT_EQ(*p->getMapping(), MultiRange(3, 8));
  EXPECT_TRUE(m.close());
  // The Model's map runs the other way, from a genotype position to the element: position 4 lies
  // in 3-8 and leads to Part 0.
  EXPECT_EQ(m.getMap().getMapping(4), MultiRange(Model::partToMap(0), Model::partToMap(0)));
}
