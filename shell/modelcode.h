// The relay's model code: one byte, reported by the relay and kept by each
// editor's document, whose bits give the features of the model. Both editors
// and the simulation panels they share test these bits.
#pragma once

enum ModelCodeBit : int {
    MODEL_RELAY_LIMIT = 0x01,   // a relay with it holds only programs of a model with it
    MODEL_TEXT_DISPLAY = 0x02,  // H text displays (the ladder panel's unit form)
    MODEL_PWM = 0x04,           // PWM outputs, so P blocks and elements
    MODEL_NO_ANALOG = 0x08,     // no analog inputs, no high-speed inputs
    MODEL_WIDE = 0x10,          // I0B and I0C usable, the wide panel, the analog input panel at full height
    MODEL_DATA_LINK = 0x20,     // data link and Modbus (L and MU)
    MODEL_EIGHT_INPUTS = 0x40,  // without analog inputs: eight digital inputs instead of six
    // Without analog inputs on a wide model: I09 to I0C are plain digital inputs.
    MODEL_DIGITAL_WIDE = MODEL_NO_ANALOG | MODEL_WIDE,
    // Eight digital inputs and no analog ones: I09 and I0A are digital inputs.
    MODEL_DIGITAL_EIGHT = MODEL_NO_ANALOG | MODEL_EIGHT_INPUTS,
};

// The two models with ten I inputs, whose I07 and I08 keep their state.
enum ModelCodeValue : int {
    MODEL_CODE_TEN_INPUTS = MODEL_DIGITAL_EIGHT,
    MODEL_CODE_TEN_INPUTS_TEXT = MODEL_DIGITAL_EIGHT | MODEL_TEXT_DISPLAY,
};

// True for the models with ten I inputs.
constexpr bool HasTenInputs(int modelCode)
{
    return modelCode == MODEL_CODE_TEN_INPUTS || modelCode == MODEL_CODE_TEN_INPUTS_TEXT;
}
