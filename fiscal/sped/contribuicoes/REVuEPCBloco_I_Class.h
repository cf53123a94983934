#pragma once
// Block I of the EFD Contribuições file: per establishment (I010) the revenues of financial
// institutions per CST (I100), their details (I200) and compositions (I300), each with its
// processes. The block belongs to the file for periods from January 2014. It is written in
// portions: the opening line once, then on every call the establishments added since the last
// one, or, when none was added, the revenues added under the last establishment. The revenues of
// a portion (I100 with everything below) are freed once written; the establishments stay until
// LimpaRegistros.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_0_Class.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_I.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"

#include <memory>

namespace contribuicoes {

class TBloco_I : public TREVuSPED {
public:
    // The registers created (I001 with data, no establishment), every counter 0.
    TBloco_I();
    ~TBloco_I() override;

    // Block 0 of the same file, set by the file component (not read by this block).
    TBloco_0* Bloco_0 = nullptr;

    TRegistroI001& RegistroI001() { return *m_registroI001; }
    TRegistroI990& RegistroI990() { return *m_registroI990; }

    // --- Adding registers. A record goes under the last record of its parent's list (at every
    // level); without one the operation throws Exception "O registro <code> deve ser filho do
    // registro <parent>, e não existe nenhum <parent> pai!" and attaches nothing. After a
    // portion is written its revenues are gone: a record below I100 needs a new I100 first.

    // The block's I001; nothing is created.
    TRegistroI001& RegistroI001New() { return RegistroI001(); }
    // A new establishment.
    TRegistroI010& RegistroI010New() { return RegistroI001().RegistroI010.New(); }
    TRegistroI100& RegistroI100New();
    TRegistroI199& RegistroI199New();
    TRegistroI200& RegistroI200New();
    TRegistroI299& RegistroI299New();
    TRegistroI300& RegistroI300New();
    TRegistroI399& RegistroI399New();

    // Whether the block belongs to the file of the period (DT_INI from January 2014). Outside it
    // the writers write and count nothing, and block 9 lists none of its registers.
    bool EscritoNoPeriodo() const;

    // --- Writing. A CNPJ of I010 that fails its check goes to OnError and the line is written
    // all the same.

    // One portion: the I001 line while nothing of the block was written; with data, the new
    // establishments with their revenues, or the new revenues of the last one, freed once written.
    void WriteRegistroI001();
    // The I990 line with QTD_LIN_I, which counts it too; once, after the last portion.
    void WriteRegistroI990();

    // Lines written per register since the block was created or last cleared; I010 is also the
    // number of establishments already written.
    int RegistroI010Count = 0;
    int RegistroI100Count = 0;
    int RegistroI199Count = 0;
    int RegistroI200Count = 0;
    int RegistroI299Count = 0;
    int RegistroI300Count = 0;
    int RegistroI399Count = 0;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    void WriteRegistroI100(TRegistroI010& pai);

    std::unique_ptr<TRegistroI001> m_registroI001;
    std::unique_ptr<TRegistroI990> m_registroI990;
};

}  // namespace contribuicoes
