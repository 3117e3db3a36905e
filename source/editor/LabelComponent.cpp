#include "LabelComponent.h"

LabelComponent::LabelComponent() = default;
LabelComponent::~LabelComponent() = default;
