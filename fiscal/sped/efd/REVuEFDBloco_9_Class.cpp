#include "fiscal/sped/efd/REVuEFDBloco_9_Class.h"

TBloco_9::TBloco_9() { TBloco_9::CriaRegistros(); }

TBloco_9::~TBloco_9() = default;

void TBloco_9::CriaRegistros()
{
    m_registro9001 = std::make_unique<TRegistro9001>();
    m_registro9900 = std::make_unique<TRegistro9900List>();
    m_registro9990 = std::make_unique<TRegistro9990>();
    m_registro9999 = std::make_unique<TRegistro9999>();
}

void TBloco_9::LiberaRegistros()
{
    m_registro9001.reset();
    m_registro9900.reset();
    m_registro9990.reset();
    m_registro9999.reset();
}

void TBloco_9::WriteRegistro9001()
{
    // Block 9 has nothing below its opening line: the component writes the 9900 lines itself.
    WriteAbertura("9001", Registro9001().IND_MOV, Registro9990().QTD_LIN_9);
}

void TBloco_9::WriteRegistro9900()
{
    for (const TRegistro9900& r : Registro9900()) Add(LFill("9900") + LFill(r.REG_BLC) + LFill(r.QTD_REG_BLC, 0));
    // The 9990 and 9999 lines do not count themselves.
    Registro9990().QTD_LIN_9 += Registro9900().Count() + 2;
}

void TBloco_9::WriteRegistro9990() { Add(LFill("9990") + LFill(Registro9990().QTD_LIN_9, 0)); }

void TBloco_9::WriteRegistro9999() { Add(LFill("9999") + LFill(Registro9999().QTD_LIN, 0)); }
