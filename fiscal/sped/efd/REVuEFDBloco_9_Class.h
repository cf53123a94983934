#pragma once
// Block 9 of the EFD ICMS/IPI file, which closes it. It counts nothing by itself: the file
// component appends one 9900 record per register type it has written (through the list's New)
// and sets the file's total in 9999, then calls WriteRegistro9001, WriteRegistro9900,
// WriteRegistro9990 and WriteRegistro9999 in that order.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBloco_9.h"

#include <memory>

class TBloco_9 : public TREVuSPED {
public:
    // The four registers created: 9001 with data, an empty 9900 list, both totals 0.
    TBloco_9();
    ~TBloco_9() override;

    // The block's registers, which always exist; LimpaRegistros replaces them with new ones.
    TRegistro9001& Registro9001() { return *m_registro9001; }
    TRegistro9900List& Registro9900() { return *m_registro9900; }
    TRegistro9990& Registro9990() { return *m_registro9990; }
    TRegistro9999& Registro9999() { return *m_registro9999; }

    // The 9001 line with IND_MOV; 1 added to QTD_LIN_9.
    void WriteRegistro9001();
    // One 9900 line per record, in list order; then QTD_LIN_9 grows by the count plus 2, the 9990
    // and 9999 lines still to come.
    void WriteRegistro9900();
    // The 9990 line with QTD_LIN_9 as it stands.
    void WriteRegistro9990();
    // The 9999 line with QTD_LIN as the file component set it.
    void WriteRegistro9999();

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    std::unique_ptr<TRegistro9001> m_registro9001;
    std::unique_ptr<TRegistro9900List> m_registro9900;
    std::unique_ptr<TRegistro9990> m_registro9990;
    std::unique_ptr<TRegistro9999> m_registro9999;
};
