#pragma once
// Block A of the EFD Contribuições file: the documents of services per establishment. The block is
// written in passes: the opening line once, then on every pass the establishments added since the
// last one, or, when none was added, the documents added under the last establishment. The
// documents of a pass are freed once written; the establishments stay until LimpaRegistros.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_0_Class.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_A.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"

#include <memory>

namespace contribuicoes {

class TBloco_A : public TREVuSPED {
public:
    // The registers created (A001 with data, no establishment), every counter 0.
    TBloco_A();
    ~TBloco_A() override;

    // Block 0 of the same file, set by the file component (not read by this block).
    TBloco_0* Bloco_0 = nullptr;

    TRegistroA001& RegistroA001() { return *m_registroA001; }
    TRegistroA990& RegistroA990() { return *m_registroA990; }

    // --- Adding registers. A record goes under the last record of its parent's list; without one
    // the operation throws EListError and attaches nothing.

    // The block's A001; nothing is created.
    TRegistroA001& RegistroA001New() { return RegistroA001(); }
    // A new establishment.
    TRegistroA010& RegistroA010New() { return RegistroA001().RegistroA010.New(); }
    // A new document of the last establishment.
    TRegistroA100& RegistroA100New();
    // A new record under the last document of the last establishment.
    TRegistroA110& RegistroA110New();
    TRegistroA111& RegistroA111New();
    TRegistroA120& RegistroA120New();
    TRegistroA170& RegistroA170New();

    // --- Writing. A CNPJ of A010 that fails its check goes to OnError and the line is written all
    // the same.

    // One pass: the A001 line while nothing of the block was written; with data, the new
    // establishments with their documents, or the new documents of the last one, each document
    // list emptied once written. Throws Exception "O bloco A está marcado com dados e não existe
    // nenhum registro A010!" before writing anything when the block has data and no establishment;
    // EConvertError when an amount holds something that is not a number.
    void WriteRegistroA001();
    // The A990 line with QTD_LIN_A, which counts it too.
    void WriteRegistroA990();

    // Lines written per register type since the block was created or last cleared; A010 is also
    // the number of establishments already written.
    int RegistroA010Count = 0;
    int RegistroA100Count = 0;
    int RegistroA110Count = 0;
    int RegistroA111Count = 0;
    int RegistroA120Count = 0;
    int RegistroA170Count = 0;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    void WriteRegistroA010();
    void WriteRegistroA100(TRegistroA010& pai);
    void WriteRegistroA110(TRegistroA100& pai);
    void WriteRegistroA111(TRegistroA100& pai);
    void WriteRegistroA120(TRegistroA100& pai);
    void WriteRegistroA170(TRegistroA100& pai);

    std::unique_ptr<TRegistroA001> m_registroA001;
    std::unique_ptr<TRegistroA990> m_registroA990;
};

}  // namespace contribuicoes
