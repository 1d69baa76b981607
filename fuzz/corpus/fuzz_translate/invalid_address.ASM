JMP
LD A,(x)
