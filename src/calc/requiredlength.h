#pragma once
// The required wall length of each storey and direction: the larger of the
// length against earthquake (floor area x the storey's coefficient) and the
// length against wind (projected area x 0.5), every product truncated to 0.01.
//
//   Edit2 x ZkeisuPl2 -> Edit5    Edit7 x 0.5 -> Edit13   Edit9  x 0.5 -> Edit15
//   Edit3 x ZkeisuPl1 -> Edit6    Edit8 x 0.5 -> Edit14   Edit10 x 0.5 -> Edit16
//   max(Edit5, Edit13) -> Edit17, Edit50    max(Edit5, Edit15) -> Edit19, Edit52
//   max(Edit6, Edit14) -> Edit18, Edit51    max(Edit6, Edit16) -> Edit20, Edit53

namespace tarvik {

class FieldStore;

// Computes and writes the results in the order above. A field that is not a
// number stops it there: what was written before keeps its new text, the
// rest keeps its old text.
void CalcRequiredLength(FieldStore &sheet);

// The building kind's earthquake coefficients: "0.15" / "0.29" for a light
// roof, "0.21" / "0.33" for heavy walls. They only write the two captions.
void RadioButton1Click(FieldStore &sheet);
void RadioButton2Click(FieldStore &sheet);

} // namespace tarvik
