#pragma once
// Block G of the EFD ICMS/IPI file: the control of ICMS credits on fixed assets (CIAP). The file
// component calls WriteRegistroG001 and WriteRegistroG990 and turns the counters into 9900 lines.
// The layouts of the lines follow the layout version of block 0's 0000.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"
#include "fiscal/sped/efd/REVuEFDBloco_G.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"

#include <memory>

class TBloco_G : public TREVuSPED {
public:
    // The registers created, G001 at imSemDados, every counter 0. `ABloco_0` is the file's block 0,
    // read for the layout version and the item list 0200; it must outlive this block.
    explicit TBloco_G(TBloco_0& ABloco_0);
    ~TBloco_G() override;

    // The file's block 0.
    TBloco_0& Bloco_0() const { return *m_bloco0; }

    // The block's registers, which always exist; LimpaRegistros replaces them with new ones.
    TRegistroG001& RegistroG001() { return *m_registroG001; }
    TRegistroG990& RegistroG990() { return *m_registroG990; }

    // --- Adding registers. A child goes under the last record of each list on the way down from
    // G001. When one of those lists is empty the operation throws Exception "O registro <child>
    // deve ser filho do registro <parent>, e não existe nenhum <parent> pai!" and attaches
    // nothing. The block owns every record.

    // The block's G001; nothing is created.
    TRegistroG001& RegistroG001New() { return RegistroG001(); }
    // A new G110 appended to G001.
    TRegistroG110& RegistroG110New() { return RegistroG001().RegistroG110.New(); }
    // Under the last G110.
    TRegistroG125& RegistroG125New();
    // Under the last G125 of the last G110.
    TRegistroG126& RegistroG126New();
    TRegistroG130& RegistroG130New();
    // Under the last G130 of that G125.
    TRegistroG140& RegistroG140New();

    // --- Writing. A flush of the lines throws what WriteBuffer throws.

    // The G001 line; with data, every G110 with its tree, adding to QTD_LIN_G and the counters.
    // Under layouts 1.00 and 1.01 the G110 tree has no lines at all; G126 is written from 1.03
    // on; G110, G125, G130 and G140 take the layout of their version. A G140 item missing from
    // block 0's 0200 list goes to OnError and the line is written all the same.
    void WriteRegistroG001();
    // The G990 line with QTD_LIN_G, which counts it too.
    void WriteRegistroG990();

    // Lines written per register type.
    int RegistroG110Count = 0;
    int RegistroG125Count = 0;
    int RegistroG126Count = 0;
    int RegistroG130Count = 0;
    int RegistroG140Count = 0;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    TREVuVersaoLeiauteSPEDFiscal Versao() const;

    void WriteRegistroG110();
    void WriteRegistroG125(TRegistroG110& pai);
    void WriteRegistroG126(TRegistroG125& pai);
    void WriteRegistroG130(TRegistroG125& pai);
    void WriteRegistroG140(TRegistroG130& pai);

    TBloco_0* m_bloco0;
    std::unique_ptr<TRegistroG001> m_registroG001;
    std::unique_ptr<TRegistroG990> m_registroG990;
};
